// --format json|csv of the exchange commands against kembrix-sim: standard output holds the
// result alone (a row per checked parameter, a header with the controller, line and counts),
// the report goes to standard error.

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
using KmrSets::KmrParams;

// Each test gets its own temporary folder, which holds the partial set, the simulator's tty and
// the received file, so runs share no state and the folder goes away with the fixture.
struct CliFormat : ::testing::Test {
    QTemporaryDir home;
    QString partLpf;

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so an unbuilt program is
        // reported once here and not as a failed run.
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
        partLpf = home.filePath("part.lpf");
        WriteBytes(partLpf, KmrSets::PartialSet());  // HK1_RaumSollTag, HK1_Niveau, KM_Ein at their Min
    }
    // The version is fixed to KMR-003.0, which the header checks rely on; simOptions lets a test
    // make the simulator misbehave.
    CliRun RunAgainstSim(const QStringList& command, const QStringList& simOptions = {})
    {
        return RunCliAgainstSim(home.path(), DemoIni, "KMR-003.0", command, simOptions);
    }
};

// Parses the whole of standard output: nothing but the JSON may be there.
QJsonObject JsonOf(const CliRun& r)
{
    // fromJson also reports an error for text after the closing brace, so a stray report line on
    // standard output fails here. The check is not fatal: the caller then gets an empty object and
    // its own checks fail too.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return doc.object();
}

QJsonObject ParameterOf(const QJsonObject& result, const QString& ident)
{
    // A result without "parameters" gives an empty array, so it ends in the same failure as an
    // unknown ident.
    for (const QJsonValue& p : result["parameters"].toArray()) {
        if (p.toObject()["ident"] == ident)
            return p.toObject();
    }
    ADD_FAILURE() << "no row for " << ident.toStdString();
    return {};
}

// Callers compare the whole object, so a missing or an extra key fails as well as a wrong number.
QJsonObject Counts(int ok, int failed, int different, int notSent)
{
    return {{"ok", ok}, {"failed", failed}, {"different", different}, {"notSent", notSent}};
}

TEST_F(CliFormat, receiveAsJson_givesTheHeaderAndARowPerParameter_theFailedOneWithItsError)
{
    // Request 3 of the receive reads HK1_RaumSollTag, 4 HK1_RaumSollNacht: its three attempts
    // stay unanswered.
    const CliRun r = RunAgainstSim({"receive", home.filePath("out.lpf"), "--format", "json"},
                                   {"--silent-after", "3", "--silent-for", "3"});

    // One failed parameter is enough for exit code 1, although the receive ran to its end.
    EXPECT_EQ(r.exitCode, 1);
    const QJsonObject result = JsonOf(r);
    EXPECT_EQ(result["command"], "receive");
    EXPECT_EQ(result["version"], "KMR-003.0");
    EXPECT_EQ(result["art"], "Standard");
    EXPECT_EQ(result["device"], "COM1 (" + home.filePath("tty") + ")");
    EXPECT_EQ(result["address"], 1);
    EXPECT_EQ(result["result"], "Empfangen beendet");
    // The duration differs from run to run, so only its type is checked.
    EXPECT_TRUE(result["elapsedMs"].isDouble());
    EXPECT_EQ(result["counts"].toObject(), Counts(KmrParams - 1, 1, 0, 0));
    ASSERT_EQ(result["parameters"].toArray().size(), KmrParams);
    const QJsonObject tag = ParameterOf(result, "HK1_RaumSollTag");
    EXPECT_EQ(tag, (QJsonObject{{"ident", "HK1_RaumSollTag"}, {"name", "Raumsollwert Tag"}, {"value", "21.0"},
                                {"controllerValue", QJsonValue::Null}, {"unit", "°C"}, {"outcome", "ok"},
                                {"error", QJsonValue::Null}}));
    const QJsonObject night = ParameterOf(result, "HK1_RaumSollNacht");
    // A failed parameter keeps its row, with null as value, so the row count above still equals
    // KmrParams.
    EXPECT_EQ(night["outcome"], "failed");
    EXPECT_TRUE(night["value"].isNull());
    EXPECT_TRUE(night["error"].toString().startsWith("ERROR: kein Empfang")) << night["error"].toString().toStdString();
    EXPECT_EQ(ParameterOf(result, "Anlagenname")["value"], "Wohnung 3");
    EXPECT_TRUE(r.err.contains("Empfangen beendet\n")) << r.err.toStdString();
}

TEST_F(CliFormat, compareAsJson_namesBothValuesOfEachDifference_andWhatHadNoValue)
{
    // The partial set has values for three parameters, all unlike the controller's; the others
    // have nothing to compare and count as not sent.
    const CliRun r = RunAgainstSim({"compare", partLpf, "--format", "json"});

    EXPECT_EQ(r.exitCode, 1);
    const QJsonObject result = JsonOf(r);
    EXPECT_EQ(result["result"], "Vergleich beendet");
    EXPECT_EQ(result["counts"].toObject(), Counts(0, 0, 3, KmrParams - 3));
    const struct Case {
        const char* ident;
        const char* pc;
        const char* controller;
    } differences[] = {
        {"HK1_RaumSollTag", "5.0", "21.0"}, {"HK1_Niveau", "-20.0", "0.0"}, {"KM_Ein", "0.00", "6.00"}};
    for (const Case& c : differences) {
        const QJsonObject row = ParameterOf(result, c.ident);
        EXPECT_EQ(row["outcome"], "different") << c.ident;
        // Values are strings that keep their decimals, so "0.00" and "0.0" are not the same here.
        EXPECT_EQ(row["value"], c.pc) << c.ident;
        EXPECT_EQ(row["controllerValue"], c.controller) << c.ident;
    }
    const QJsonObject missing = ParameterOf(result, "HK1_VlMax");
    EXPECT_EQ(missing["outcome"], "not sent");
    EXPECT_TRUE(missing["value"].isNull());
    EXPECT_EQ(missing["error"], "kein Wert");
}

TEST_F(CliFormat, sendAndVerifyAsCsv_giveAHeaderLineAndARowPerParameter)
{
    const struct Case {
        QStringList command;
        QStringList simOptions;
        // Expected to be 1 even when all three values are sent without error: the ten parameters
        // without a value are enough.
        int exitCode;
        // %1 takes the tty path. The text stops before the duration, which varies. The counts are
        // literal and add up to 13 in both cases (3 + 10, and 2 + 1 + 10), so they must change
        // along with KmrParams.
        const char* header;
        // The fourth field is the controller's value: empty after a plain send, filled when
        // --verify finds a difference.
        const char* niveau;
    } cases[] = {
        {{"send", partLpf, "--format", "csv"}, {}, 1,
         "# Befehl: send  Version: KMR-003.0  Anlageart: Standard  Gerät: COM1 (%1)  Adresse: 1  Ergebnis: Senden "
         "beendet  ok: 3  failed: 0  different: 0  not sent: 10  Dauer: ",
         "HK1_Niveau;Heizkurve Niveau;-20.0;;K;ok;"},
        // The controller keeps its value of HK1_Niveau.
        {{"send", "--verify", partLpf, "--format", "csv"}, {"--ignore-writes", "0026"}, 1,
         "# Befehl: send --verify  Version: KMR-003.0  Anlageart: Standard  Gerät: COM1 (%1)  Adresse: 1  "
         "Ergebnis: Prüfung beendet  ok: 2  failed: 0  different: 1  not sent: 10  Dauer: ",
         "HK1_Niveau;Heizkurve Niveau;-20.0;0.0;K;different;"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunAgainstSim(c.command, c.simOptions);

        EXPECT_EQ(r.exitCode, c.exitCode);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // One line of header, one of column names, then the rows. Fatal, because the fixed indexes
        // below would otherwise run past the end of a short list.
        ASSERT_EQ(lines.size(), 2 + KmrParams) << r.out.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.header).arg(home.filePath("tty")))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(" ms")) << lines[0].toStdString();
        EXPECT_EQ(lines[1], "Ident;Name;Wert;Regler;Einheit;Ergebnis;Fehler");
        EXPECT_EQ(lines[2 + 3], c.niveau);  // the fourth parameter
        EXPECT_EQ(lines[2 + 4], "HK1_VlMax;Vorlauftemperatur maximal;;;°C;not sent;kein Wert");
        // Holds for --verify too, whose header names the end of the check as its result.
        EXPECT_TRUE(r.err.contains("Senden beendet\n")) << r.err.toStdString();
    }
}

}  // namespace
}  // namespace kembrix::test
