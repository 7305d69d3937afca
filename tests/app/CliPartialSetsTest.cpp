// Sets that do not hold every parameter, through the offline commands of kembrix-cli: import
// writes exactly the rows given (or, with --complete, nothing), export marks what the set lacks
// instead of filling in defaults, and a selection that matches nothing is a usage error.

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;

// Runs kembrix-cli as a child process on small CSV and parameter files and checks its exit code,
// its messages and the bytes it writes. Input and output lie in home, which is also the settings
// store of the run; gtest builds a new fixture for each test, so no test sees another's files.
// Exit code 0 can still come with a count of missing parameters on standard error, while 1 stands
// for a refused import and 2 for a usage error.
struct CliPartialSets : ::testing::Test {
    QTemporaryDir home;

    void SetUp() override { ASSERT_TRUE(IsBuilt(CliBinary())); }
    CliRun Run(const QStringList& args)
    {
        return RunCliIn(home.path(), QStringList{"--ini", DemoIni, "--no-log"} + args);
    }
    QString File(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
};

// The key of record k (2 = entry 0) of a parameter file, without its padding.
QString KeyOf(const QByteArray& file, int record)
{
    // Records count from 1 and the key is the 30 bytes at offset 24 of each. Record 1 is the
    // header, which holds the version there.
    return QString::fromLatin1(file.mid((record - 1) * ParamFileRecordSize + 24, 30)).trimmed();
}

TEST_F(CliPartialSets, importOfOneRow_writesThatRowAndEntryZero_completeRefuses)
{
    // The command gets no --version; the first line of the CSV names the version that record 1 of
    // the result must carry.
    WriteBytes(File("one.csv"), "# Version: KMR-003.0  Anlageart: Standard\n"
                                "Rubrik;Name;Ident;Wert\n"
                                "Regler;Heizkurve Niveau;HK1_Niveau;-5.5\n");
    struct Case {
        QStringList options;
        int exitCode;
        const char* err;
        bool written;
    } const cases[] = {
        {{}, 0, "12 Parameter nicht in der Datei\n", true},
        {{"--complete"}, 1, "Nichts geschrieben: 12 Parameter nicht in der Datei\n", false},
    };
    for (const Case& c : cases) {
        // The old content shows what the import did: it must survive a refusal byte for byte, and
        // be replaced as a whole otherwise.
        WriteBytes(File("one.lpf"), "old");

        const CliRun r = Run(QStringList{"import", File("one.csv"), File("one.lpf")} + c.options);

        EXPECT_EQ(r.exitCode, c.exitCode) << c.err;
        EXPECT_EQ(r.err, c.err);
        const QByteArray file = ReadBytes(File("one.lpf"));
        if (!c.written) {
            EXPECT_EQ(file, "old");
            continue;
        }
        // Header, entry 0 and the imported row. With 14 parameters in this version, the two
        // entries leave the 12 that the message counts.
        ASSERT_EQ(file.size(), 3 * ParamFileRecordSize);
        EXPECT_EQ(KeyOf(file, 1), "KMR-003.0");
        EXPECT_EQ(KeyOf(file, 2), "AnlagenNummer");
        EXPECT_EQ(KeyOf(file, 3), "HK1_Niveau");
        // The value opens the record as a little-endian 32-bit integer in tenths: -5.5 becomes
        // -55, which is 0xffffffc9.
        EXPECT_EQ(file.mid(2 * ParamFileRecordSize, 4), QByteArray::fromHex("c9ffffff"));  // -55
        EXPECT_EQ(file.left(4), QByteArray::fromHex("02000000"));  // the records that follow
    }
}

TEST_F(CliPartialSets, exportOfAPartialSet_leavesTheMissingValuesEmpty_andReadsBackToTheSameFile)
{
    WriteBytes(File("part.lpf"), KmrSets::PartialSet());

    const CliRun csv = Run({"--version", "KMR-003.0", "export", File("part.lpf"), "--csv", File("part.csv")});
    const CliRun json = Run({"--version", "KMR-003.0", "export", File("part.lpf"), "--json", File("part.json")});

    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QStringList lines = QString::fromUtf8(ReadBytes(File("part.csv"))).split("\r\n");
    EXPECT_TRUE(lines[1].endsWith(";Rohwert;Quelle")) << lines[1].toStdString();
    EXPECT_EQ(lines[3], "Regler;Raumsollwert Tag;HK1_RaumSollTag;5.0;°C;5.0;30.0;21.0;ja;;50;Datei");
    // Value, changed mark and raw value are empty, but the limits and the default 17.0 stay, since
    // they come from the version and not from the set.
    EXPECT_EQ(lines[4], "Regler;Raumsollwert Nacht;HK1_RaumSollNacht;;°C;5.0;30.0;17.0;;;;unbekannt");
    // An unknown text stays an empty field; its default is quoted as every text is.
    EXPECT_EQ(lines[13], "Service;Anlagenname;Anlagenname;;;;;\"Wohnung 3\";;;;unbekannt");
    const QJsonArray params = QJsonDocument::fromJson(ReadBytes(File("part.json"))).object()["parameters"].toArray();
    // Missing parameters keep their place in the list, so all 14 are there.
    ASSERT_EQ(params.size(), 14);
    EXPECT_EQ(params[1].toObject()["value"], "5.0");
    EXPECT_EQ(params[1].toObject()["source"], "Datei");
    for (const char* field : {"value", "raw", "changed"})
        EXPECT_TRUE(params[2].toObject()[field].isNull()) << field;
    EXPECT_EQ(params[2].toObject()["source"], "unbekannt");

    const CliRun back = Run({"import", File("part.csv"), File("back.lpf")});

    EXPECT_EQ(back.exitCode, 0) << back.err.toStdString();
    // An empty value must be read as missing, not as the default; otherwise the count would fall
    // below 10 and the file would gain records.
    EXPECT_EQ(back.err, "10 Parameter nicht in der Datei\n");
    EXPECT_EQ(ReadBytes(File("back.lpf")).toHex().toStdString(), ReadBytes(File("part.lpf")).toHex().toStdString());
}

TEST_F(CliPartialSets, exportOfAnotherVersionsSet_withoutVersion_isAUsageErrorNamingIt)
{
    WriteBytes(File("kmr.lpf"), KmrSets::MaxSet());

    const CliRun r = Run({"export", File("kmr.lpf"), "--csv", File("kmr.csv")});

    // The set is not read under the wrong version, and the check below shows that no CSV is begun
    // before the refusal.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("version KMR-003.0")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(File("kmr.csv")));
}

TEST_F(CliPartialSets, uncheckOfAnIdentifierTheVersionLacks_isAUsageErrorNamingIt)
{
    // The typo is a known identifier less its last letter, so a match by prefix would let it pass.
    // The valid one beside it must not be named.
    const CliRun typo = Run({"--version", "KMR-003.0", "--uncheck", "HK1_Niveau", "--uncheck", "HK1_Nivea", "show"});
    // The same command without the typo succeeds, so the refusal is due to the identifier and not
    // to the option.
    const CliRun known = Run({"--version", "KMR-003.0", "--uncheck", "HK1_Niveau", "show"});

    EXPECT_EQ(typo.exitCode, 2);
    EXPECT_TRUE(typo.err.startsWith("--uncheck: unbekannter Ident: HK1_Nivea\n")) << typo.err.toStdString();
    EXPECT_TRUE(typo.out.isEmpty());
    EXPECT_EQ(known.exitCode, 0) << known.err.toStdString();
}

}  // namespace
}  // namespace kembrix::test
