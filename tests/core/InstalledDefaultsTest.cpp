// The folders of the first start: beside the program, or the installed demo and the home folder.

#include "core/InstalledDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates an empty file and the folders above it; the cases depend on which files exist, not on
// their contents. ASSERT_TRUE needs a function returning void, and on failure it leaves only
// Touch, not the test that called it.
void Touch(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(InstalledDefaultsTest, defaultFolders_installedProgramTakesTheDemo_otherwiseItsOwnFolder)
{
    struct Case {
        const char* name;
        const char* programFolder;  // below the prefix
        QStringList files;          // below the prefix
        bool installed;
        QString demo = QStringLiteral("share/kembrix/examples/demo");  // below the prefix
    };
    // VF.INI decides. Beside the program it wins over the demo, and a demo folder holding only
    // HZR.PAR does not count. The demo under share is taken for a program in bin, but not for one
    // in KEMBRIX.
    const Case cases[] = {
        {"installed", "bin", {"share/kembrix/examples/demo/VF.INI"}, true},
        {"table beside the program wins", "bin", {"bin/VF.INI", "share/kembrix/examples/demo/VF.INI"}, false},
        {"no demo", "bin", {"share/kembrix/examples/demo/HZR.PAR"}, false},
        {"not a bin folder", "KEMBRIX", {"share/kembrix/examples/demo/VF.INI"}, false},
#if defined(Q_OS_WIN)
        {"Windows folder: the demo beside the program", "KEMBRIX", {"KEMBRIX/examples/demo/VF.INI"}, true,
         QStringLiteral("KEMBRIX/examples/demo")},
        {"Windows folder: its own table wins", "KEMBRIX", {"KEMBRIX/VF.INI", "KEMBRIX/examples/demo/VF.INI"}, false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        ASSERT_TRUE(QDir(prefix.path()).mkpath(c.programFolder));
        for (const QString& file : c.files)
            Touch(prefix.filePath(file));
        // Both sides use native separators, and the trailing one matters: when the demo is not
        // taken, programDir itself must come back unchanged for both folders.
        const QString programDir = QDir::toNativeSeparators(prefix.filePath(c.programFolder)) + QDir::separator();

        const kembrix::DefaultFolders folders = kembrix::DefaultFoldersFor(programDir, "VF.INI");

        if (c.installed) {
            EXPECT_EQ(folders.inipath,
                      QDir::toNativeSeparators(prefix.filePath(c.demo)) + QDir::separator());
            // The home folder is expected without a trailing separator, unlike inipath.
            EXPECT_EQ(folders.userpath, QDir::toNativeSeparators(QDir::homePath()));
        } else {
            EXPECT_EQ(folders.inipath, programDir);
            EXPECT_EQ(folders.userpath, programDir);
        }
    }
}

}  // namespace
