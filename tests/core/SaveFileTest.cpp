// The one save routine: what stands under the name is replaced only by a file written whole,
// and nothing is left beside it either way. (A full disk is staged in tests/app/CliFilesTest,
// which can give the program a file system of its own.)
#ifndef _WIN32

#include "core/FileNames.h"
#include "core/SaveFile.h"
#include "support/QStringPrint.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace kembrix;
namespace fs = std::filesystem;

namespace {

// Every name in the folder, as bytes (names that are not UTF-8 included).
QList<QByteArray> Names(const QString& folder)
{
    QList<QByteArray> names;
    for (const auto& entry : fs::directory_iterator(folder.toStdString()))
        names << QByteArray::fromStdString(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray ReadByName(const QString& name)
{
    std::FILE* file = OpenRawName(name, "rb");
    QByteArray bytes;
    if (!file)
        return bytes;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, static_cast<qsizetype>(got));
    std::fclose(file);
    return bytes;
}

TEST(SaveFile, writesOrReplacesAWholeFile_andLeavesNothingBesideIt)
{
    test::TempDirOfAnyNames dir;
    const QByteArray bytes("the new content\n");
    struct Case {
        const char* what;
        std::function<QString()> prepare;  // the name to save under
        QByteArray content;
        QList<QByteArray> after;           // the folder's names afterwards
    };
    const Case cases[] = {
        {"a new file", [&] { return dir.filePath("neu.csv"); }, bytes, {"neu.csv"}},
        {"over a longer file", [&] {
             test::WriteBytes(dir.filePath("alt.csv"), QByteArray(100000, 'x'));
             return dir.filePath("alt.csv");
         }, bytes, {"alt.csv"}},
        {"a name that is not UTF-8", [&] { return DecodeFileName(dir.filePath("caf").toUtf8() + "\xe9.csv"); },
         bytes, {"caf\xe9.csv"}},
        {"an empty file", [&] { return dir.filePath("leer"); }, QByteArray(), {"leer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QByteArray& name : Names(dir.path()))
            fs::remove(dir.path().toStdString() + "/" + name.toStdString());
        const QString name = c.prepare();
        EXPECT_EQ(SaveFile(name, c.content), "");
        EXPECT_EQ(ReadByName(name), c.content);
        EXPECT_EQ(Names(dir.path()), c.after);
    }
}

TEST(SaveFile, replacingKeepsWhoMayReadTheFile_andWritesThroughASymbolicLink)
{
    test::TempDirOfAnyNames dir;
    const QString file = dir.filePath("set.lpf");
    test::WriteBytes(file, "old");
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0640), 0);
    EXPECT_EQ(SaveFile(file, "new"), "");
    EXPECT_EQ(fs::status(file.toStdString()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const QString link = dir.filePath("link.lpf");
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(SaveFile(link, "through the link"), "");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::ReadBytes(file), "through the link");
    EXPECT_EQ(Names(dir.path()), (QList<QByteArray>{"link.lpf", "set.lpf"}));
}

// What cannot be saved to is refused with a reason, by the save and by the check asked
// before a long receive alike, and the place is left as it was.
TEST(SaveFile, refusesWhatIsNoFileOrHasNoFolder_andLeavesItAsItWas)
{
    test::TempDirOfAnyNames dir;
    QDir().mkdir(dir.filePath("ordner"));
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // A device of the test's own where it may make one (as root): a save that wrongly replaced
    // the system's /dev/null by a file would break the machine, not only this test. Without
    // root /dev/null cannot be replaced (its folder is not writable), so it stands in.
    QString device = dir.filePath("null");
    if (geteuid() != 0 || mknod(device.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        device = QStringLiteral("/dev/null");
    struct Case {
        const char* what;
        QString path;
        const char* error;
    };
    const Case cases[] = {
        {"a folder", dir.filePath("ordner"), "Das Ziel ist keine Datei."},
        {"a pipe (a write would block)", pipe, "Das Ziel ist keine Datei."},
        {"a device", device, "Das Ziel ist keine Datei."},
        {"a folder that does not exist", dir.filePath("fehlt/set.lpf"), "No such file or directory"},
        {"below a file", pipe + "/set.lpf", "Not a directory"},
    };
    const QList<QByteArray> before = Names(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SaveFile(c.path, "x"), c.error);
        EXPECT_EQ(CheckSaveTarget(c.path), c.error);
        EXPECT_EQ(Names(dir.path()), before);
        EXPECT_TRUE(Names(dir.filePath("ordner")).isEmpty());
    }
    EXPECT_EQ(CheckSaveTarget(dir.filePath("neu.lpf")), "");
    EXPECT_EQ(Names(dir.path()), before);  // the check leaves no file behind
}

}  // namespace

#endif
