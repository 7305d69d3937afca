// get and set against kembrix-sim: parameters by identifier or glob, read or written alone; a
// value that cannot be taken refuses the whole command before the line is touched.

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/TempDir.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;

struct CliParamsByName : ::testing::Test {
    QTemporaryDir home;
    QString version = QStringLiteral("KMR-003.0");  // of the simulator and the CLI

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
    }
    // The simulator of the version with its defaults, the command, then the records it holds
    // ("RRRR" -> "VVVV") and the requests that reached it.
    struct Outcome {
        CliRun run;
        QMap<QString, QString> records;
        int requests = 0;
    };
    Outcome RunAgainstSim(const QStringList& command, const QStringList& simOptions = {},
                          const QStringList& cliOptions = {"--no-log"})
    {
        const QString dump = home.filePath("dump.txt");
        const QString arrivals = home.filePath("arrivals.txt");
        Outcome o;
        {
            SimRun sim;
            EXPECT_TRUE(sim.Start(QStringList{"--ini", DemoIni, "--version", version, "--dump", dump, "--arrivals",
                                              arrivals} + simOptions,
                                  home.filePath("tty"))
                            .isEmpty());
            o.run = RunCliIn(home.path(), QStringList{"--ini", DemoIni, "--version", version, "--device",
                                                      sim.Device()} + cliOptions + command);
            sim.Stop();
        }
        for (const QString& line : QString::fromLatin1(ReadBytes(dump)).split('\n', Qt::SkipEmptyParts))
            o.records.insert(line.left(4), line.mid(5));
        o.requests = int(ReadBytes(arrivals).count('\n'));
        return o;
    }
    // The records that differ from what the untouched simulator holds.
    QMap<QString, QString> Written(const Outcome& o)
    {
        if (untouched_.isEmpty())
            untouched_ = RunAgainstSim({"versions"}).records;
        QMap<QString, QString> changed;
        for (auto it = o.records.begin(); it != o.records.end(); ++it) {
            if (untouched_.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        }
        return changed;
    }

private:
    QMap<QString, QString> untouched_;
};

TEST_F(CliParamsByName, get_readsTheNamedParametersAlone_printsEachWithItsUnit)
{
    const struct Case {
        QStringList names;
        const char* out;
    } cases[] = {
        {{"HK1_Niveau"}, "HK1_Niveau = 0.0 K\n"},
        // A glob is matched against the whole identifier, in table order; a unit "-" is none.
        {{"HK1_Raum*", "KM_?in"},
         "HK1_RaumSollTag = 21.0 °C\nHK1_RaumSollNacht = 17.0 °C\nKM_Ein = 6.00 Uhr\n"},
        {{"Anlagenname", "HK1_Steigung"}, "HK1_Steigung = 1.2\nAnlagenname = Wohnung 3\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunAgainstSim(QStringList{"get"} + c.names);

        EXPECT_EQ(o.run.exitCode, 0) << o.run.err.toStdString();
        EXPECT_EQ(o.run.out, c.out);
        // The report stays off standard output, which holds the result only.
        EXPECT_TRUE(WithoutProgress(o.run.err).endsWith("Empfangen beendet\n")) << o.run.err.toStdString();
    }
}

TEST_F(CliParamsByName, getOfARecordThatStaysSilent_namesItAsFailed_andExitsOne)
{
    // Requests 1 and 2 identify the controller, 3 reads HK1_RaumSollTag, 4..6 are the three
    // attempts at HK1_Steigung.
    const Outcome o = RunAgainstSim({"get", "HK1_RaumSollTag", "HK1_Steigung", "HK1_VlMax"},
                                    {"--silent-after", "3", "--silent-for", "3"});

    EXPECT_EQ(o.run.exitCode, 1);
    EXPECT_EQ(o.run.out, "HK1_RaumSollTag = 21.0 °C\n"
                         "HK1_Steigung: Fehler (ERROR: kein Empfang; Fehler bei: HK1_Steigung)\n"
                         "HK1_VlMax = 70.0 °C\n");
}

TEST_F(CliParamsByName, set_writesExactlyTheNamedRecords_andReadsThemBack)
{
    const struct Case {
        QStringList assignments;
        QMap<QString, QString> written;
        const char* out;
    } cases[] = {
        // Decimal comma or point, in display units.
        {{"HK1_Niveau=-3,5"}, {{"0026", "FFDD"}}, "HK1_Niveau = -3.5 K\n"},
        {{"HK1_Raum*=20.5"}, {{"0020", "00CD"}, {"0022", "00CD"}},
         "HK1_RaumSollTag = 20.5 °C\nHK1_RaumSollNacht = 20.5 °C\n"},
        // A char keeps its neighbour in the same record; a text fills its records with blanks.
        {{"HK1_PumpeNachlauf=7", "Anlagenname=Haus"},
         {{"002A", "0107"}, {"0040", "4861"}, {"0042", "7573"}, {"0044", "2020"}, {"0046", "2020"},
          {"0048", "2020"}},
         "HK1_PumpeNachlauf = 7 min\nAnlagenname = Haus\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunAgainstSim(QStringList{"set"} + c.assignments);

        EXPECT_EQ(o.run.exitCode, 0) << o.run.err.toStdString();
        EXPECT_EQ(Written(o), c.written) << c.assignments.join(' ').toStdString();
        EXPECT_EQ(o.run.out, c.out);
        EXPECT_TRUE(WithoutProgress(o.run.err).endsWith("Prüfung beendet\n")) << o.run.err.toStdString();
    }
}

// A script that sets a value changes that value: a controller of another installation type
// keeps its type (no question, whatever --choose says, as a send would ask and write the PC's),
// and a named parameter that its type does not have stops the set before anything is written.
TEST_F(CliParamsByName, setOnAControllerOfAnotherInstallationType_neverWritesTheType)
{
    version = "HZR-012.3";  // A1 A2 A3 A10; the type in record 0100, Busadresse in 014C
    const struct Case {
        const char* pcArt;
        const char* controllerArt;  // its number
        const char* assignment;
        int exitCode;
        QStringList written;
        const char* reported;
    } cases[] = {
        {"A1", "3", "Busadresse=5", 0, {"014C"}, "\nAnlageart des Reglers: A10, bleibt unverändert"},
        {"A2", "0", "HK2_Betriebsart=2", 1, {}, "ERROR: HK2_Betriebsart gibt es in der Anlageart A1 des Reglers nicht\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        const Outcome o = RunAgainstSim({"--art", c.pcArt, "--choose", "pc", "set", c.assignment},
                                        {"--art", c.controllerArt});

        EXPECT_EQ(o.run.exitCode, c.exitCode) << o.run.err.toStdString();
        // Against the same simulator left untouched.
        const QMap<QString, QString> untouched = RunAgainstSim({"versions"}, {"--art", c.controllerArt}).records;
        QStringList written;
        for (auto it = o.records.begin(); it != o.records.end(); ++it) {
            if (untouched.value(it.key()) != it.value())
                written << it.key();
        }
        EXPECT_EQ(written, c.written) << o.run.err.toStdString();
        EXPECT_TRUE(o.run.err.contains(c.reported)) << o.run.err.toStdString();
        EXPECT_FALSE(o.run.err.contains("Bitte wählen")) << o.run.err.toStdString();
    }
}

TEST_F(CliParamsByName, setThatTheControllerIgnores_isReportedAsDifferent_andExitsOne)
{
    const Outcome o = RunAgainstSim({"set", "HK1_Niveau=5", "HK1_VlMax=80"}, {"--ignore-writes", "0026"});

    EXPECT_EQ(o.run.exitCode, 1);
    EXPECT_EQ(o.run.out, "HK1_Niveau = 5.0 K  abweichend, Regler: 0.0 K\nHK1_VlMax = 80.0 °C\n");
    EXPECT_EQ(Written(o), (QMap<QString, QString>{{"0028", "0320"}}));
}

TEST_F(CliParamsByName, getAndSet_eachLeaveTheirLineInTheServiceLog)
{
    RunAgainstSim({"set", "HK1_Niveau=5"}, {}, {});
    RunAgainstSim({"get", "HK1_Niveau", "HK1_VlMax"}, {}, {});

    const CliRun log = RunCliIn(home.path(), {"log"});

    const QStringList lines = log.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << log.out.toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression(" set +COM1 .* 1/0/0 +Prüfung beendet"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QRegularExpression(" get +COM1 .* 2/0/0 +Empfangen beendet"))) << lines[2].toStdString();
}

TEST_F(CliParamsByName, nameOrValueThatCannotBeTaken_refusesTheCommandBeforeTheLineIsTouched)
{
    const struct Case {
        QStringList command;
        const char* reason;
    } cases[] = {
        // One bad value among good ones: nothing at all is written.
        {{"set", "HK1_RaumSollTag=20", "HK1_Niveau=35"}, "set: HK1_Niveau: 35.0 liegt außerhalb von -20.0..20.0"},
        {{"set", "HK1_Niveau=-20.1"}, "set: HK1_Niveau: -20.1 liegt außerhalb von -20.0..20.0"},
        // A glob: every parameter it names must take the value (HK1_Steigung ends at 4.0).
        {{"set", "HK1_*=25"}, "set: HK1_Steigung: 25.0 liegt außerhalb von 0.2..4.0"},
        {{"set", "HK1_Niveau=1.25"}, "set: HK1_Niveau: \"1.25\" hat mehr als 1 Nachkommastellen"},
        {{"set", "HK1_Niveau=warm"}, "set: HK1_Niveau: \"warm\" ist keine Zahl"},
        {{"set", "Anlagenname=Einfamilienhaus Nummer 3"},
         "set: Anlagenname: \"Einfamilienhaus Nummer 3\" ist länger als 20 Zeichen"},
        {{"set", "HK1_Niveau"}, "set: NAME=WERT erwartet: HK1_Niveau"},
        {{"set", "=5"}, "set: NAME=WERT erwartet: =5"},
        {{"set", "HK2_*=5"}, "set: unbekannter Ident: HK2_*"},
        {{"get", "HK1_Niveau", "HK1_Nivea"}, "get: unbekannter Ident: HK1_Nivea"},
        // A tree group is no identifier.
        {{"get", "group:Regler"}, "get: unbekannter Ident: group:Regler"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunAgainstSim(c.command);

        EXPECT_EQ(o.run.exitCode, 2) << c.reason;
        EXPECT_TRUE(o.run.err.startsWith(QString::fromUtf8(c.reason) + "\n")) << o.run.err.toStdString();
        EXPECT_TRUE(o.run.out.isEmpty()) << o.run.out.toStdString();
        EXPECT_EQ(o.requests, 0) << c.reason;
        EXPECT_TRUE(Written(o).isEmpty()) << c.reason;
    }
}

}  // namespace
}  // namespace kembrix::test
