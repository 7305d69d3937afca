// Input files that are no ordinary text files: a device, a folder, a file beyond the limit,
// a definition file without a single parameter. Each ends in the read-error message of the
// file it is about, and nothing hangs or fills the memory.

#include "core/Core.h"
#include "core/DefinitionReaders.h"
#include "core/Globals.h"
#include "core/InputFile.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace kembrix;
using kembrix::test::RecordingFrontend;

namespace {

// A refused path must come back with an error and without bytes, so that a caller never works on
// part of a file. The kind of the path matters as well as its size: a device such as /dev/zero has
// no end to read to.
TEST(InputFile, readsRegularFilesUpToTheLimit_refusesEverythingElse)
{
    QTemporaryDir dir;
    test::WriteBytes(dir.filePath("ten"), QByteArray(10, 'x'));
    QDir().mkdir(dir.filePath("folder"));
    struct Case {
        const char* what;
        QString path;
        qint64 limit;
        bool ok;
        const char* errorPart;
    };
    // The limit itself is allowed: ten bytes pass at 10 and fail at 9.
    const Case cases[] = {
        {"exactly the limit", dir.filePath("ten"), 10, true, ""},
        {"one byte over", dir.filePath("ten"), 9, false, "größer als 9 Bytes"},
        {"a folder", dir.filePath("folder"), 100, false, "keine gewöhnliche Datei"},
        {"a device that never ends", "/dev/zero", 100, false, "keine gewöhnliche Datei"},
        {"nothing there", dir.filePath("fehlt"), 100, false, ""},
    };
    for (const Case& c : cases) {
        // Systems without /dev/zero leave this row out instead of failing on it.
        if (c.path.startsWith("/dev/") && !QFile::exists(c.path))
            continue;
        const InputFile in = ReadInputFile(c.path, c.limit);
        EXPECT_EQ(in.error.isEmpty(), c.ok) << c.what << ": " << in.error.toStdString();
        EXPECT_TRUE(in.error.contains(QString::fromUtf8(c.errorPart))) << c.what << ": " << in.error.toStdString();
        EXPECT_EQ(in.bytes.size(), c.ok ? 10 : 0) << c.what;
    }
}

// A complete configuration with one version. Setting Inipath only names the folder; its files are
// not read until a test calls ReInit(5), which leaves room to damage one of them first. The
// temporary folder goes away with the object.
struct Config : test::LoadedConfig {
    QTemporaryDir dir;

    Config()
    {
        test::WriteTextFile(dir.filePath("VF.INI"), {"Kopf", "TST-001.0  TST.ADR  TST.DEF  A  WR"});
        test::WriteTextFile(dir.filePath("TST.DEF"), {"Kopf", "Gruppe  Wert  0  9  1  -  0  0  int  x  W  A  -"});
        test::WriteTextFile(dir.filePath("TST.ADR"), {"Kopf", "W  0100"});
        g->Inipath = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    }
    // As the program shows it: its folders are held with the system's separators.
    QString Path(const char* name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
};

// Each of the three files of a version replaced by something that is no text file.
TEST(DefinitionFiles, deviceOrHugeFile_isAReadErrorOfThatFile)
{
    struct Case {
        const char* file;
        const char* kind;
    };
    const Case cases[] = {{"VF.INI", "device"}, {"TST.DEF", "device"}, {"TST.ADR", "device"},
                          {"VF.INI", "huge"},   {"TST.DEF", "huge"},   {"TST.ADR", "huge"}};
    for (const Case& c : cases) {
        // Each case gets a new configuration, so exactly one file is bad at a time and no message
        // carries over from the case before.
        Config config;
        const QString path = config.Path(c.file);
        // QFile::link does not replace an existing file, so the good one has to go first.
        QFile::remove(path);
        if (QByteArray(c.kind) == "device") {
            ASSERT_TRUE(QFile::link("/dev/zero", path));
        } else {
            QFile huge(path);  // sparse: costs no disk space
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            ASSERT_TRUE(huge.resize(DefinitionFileLimit + 1));
        }
        config.core.ReInit(5);
        const QString what = QString("%1 as %2").arg(c.file, c.kind);
        const QStringList shown = config.person.TakeMessages();
        // A failing file must give one message, not a second one from a later step that misses its
        // contents.
        ASSERT_EQ(shown.size(), 1) << what.toStdString();
        const QString& m = shown[0];
        EXPECT_TRUE(m.startsWith("Fehler beim Lesen von\r\n" + path + "\r\n")) << m.toStdString();
        // The hint to check the settings is for the version table only; the other two files are
        // named in that table.
        EXPECT_EQ(m.contains("Ueberprüfen"), QByteArray(c.file) == "VF.INI") << what.toStdString();
    }
}

TEST(DefinitionFiles, withoutASingleParameter_isAReadError)
{
    const QStringList heading = {"Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident"};
    struct Case {
        const char* what;
        QStringList lines;
        bool hasParameters;
    };
    // The first record counts as the heading whatever it holds, so junk in a single line yields no
    // parameter. The installation-type entry goes to entry 0 and does not count as a parameter
    // either, which makes a file with nothing else an error.
    const Case cases[] = {
        {"empty file", {}, false},
        {"heading only", heading, false},
        {"junk without line breaks", {"\x01\x02 junk junk junk"}, false},
        {"installation-type entry only", heading + QStringList{"NoRubrik  Art  0  1  0  -  0  0  int  0010  AnlNr"}, false},
        {"one parameter", heading + QStringList{"Gruppe  Wert  0  9  1  -  0  0  int  0100  W"}, true},
    };
    for (const Case& c : cases) {
        // New tables for each case, so no parameter from an earlier one can hide an empty read.
        auto g = std::make_unique<Globals>();
        QBuffer buffer;
        buffer.setData(c.lines.isEmpty() ? QByteArray() : c.lines.join("\r\n").toLatin1() + "\r\n");
        buffer.open(QIODevice::ReadOnly);
        const QString error = ReadParamRecords(&buffer, *g, false);
        EXPECT_EQ(error.isEmpty(), c.hasParameters) << c.what;
        if (!c.hasParameters) {
            EXPECT_EQ(error, "Die Datei enthält keine Parameter.") << c.what;
        }
    }
}

TEST(DefinitionFiles, emptyDefinitionFile_isReportedOnceAtStartUp)
{
    Config config;
    // Replaces the good file written by the constructor, before ReInit reads it.
    test::WriteBytes(config.Path("TST.DEF"), QByteArray());
    config.core.ReInit(5);
    const QStringList shown = config.person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0],
              "Fehler beim Lesen von\r\n" + config.Path("TST.DEF") + "\r\nDie Datei enthält keine Parameter.\r\n");
}

}  // namespace
