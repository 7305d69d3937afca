// A line that goes silent in the middle of receive, send or compare: after five parameters in a
// row without any answer the person is asked once whether to stop, and stopping ends the
// command as "Abbrechen" does.

#include "ExchangeRig.h"
#include "core/ValueStates.h"
#include "exchange/DeadLineWatch.h"
#include "exchange/Verify.h"
#include "support/TempDir.h"

#include <QSet>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Runs receive, send, compare and verify against a fake controller that can go silent on chosen
// records. Each DeadLineRig writes its own small definition files and wires the exchange to a fake
// port; a test then marks records as silent or failing, queues the person's answers, runs a
// command, and reads the questions, the requests and the log. Five silent parameters in a row,
// with more to come, bring up a question whose answer ends the command or lets it go on.
// Parameters without a value are left out of send and compare.
constexpr int Params = 12;

// One version, one installation type, twelve int parameters P1..P12 at records 0100, 0102 ...
struct DeadLineRig {
    DeadLineRig()
    {
        QStringList defs = {"Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
                            "NoRubrik  Anlageart  0  0  0  -  0  0  int  0010  AnlNr  Solo  -"};
        // Parameter k gets the default k, the range 0 to 999 and a four-digit hex address: k = 12
        // gives default 12 at 0116.
        for (int k = 1; k <= Params; ++k)
            defs << QStringLiteral("Kreis  Wert %1  0  999  %1  -  0  0  int  %2  P%1  Solo  -")
                        .arg(k)
                        .arg(QString::number(Record(k), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        WriteTextFile(dir.filePath("VF.INI"),
                      {"Version  AdrDatei  ParamDatei  Anlagearten  Kennung", "DLX-001.0  -  DLX.DEF  Solo  WR"});
        WriteTextFile(dir.filePath("DLX.DEF"), defs);
        g.Inipath = dir.path() + QLatin1Char('/');
        port.UseClock(timers);
        core.ReInit(5);
        (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
        // The same name as in VF.INI, so the controller counts as the known version.
        controller.versionData = VersionData(QStringLiteral("DLX-001.0"));
        controller.SetCommandLetters(QStringLiteral("WR"));
        // Installation number 0 at the address of AnlNr stands for "Solo", the only type.
        controller.SetRecord(0x0010, 0);
        // Each value differs from the PC's default, 103 against 3 for P3, so a value that was read
        // can be told from a default.
        for (int k = 1; k <= Params; ++k)
            controller.SetRecord(Record(k), static_cast<quint16>(100 + k));
    }
    // k counts from 1 and records lie two apart, so Record(3) is 0104.
    static int Record(int k) { return 0x0100 + 2 * (k - 1); }

    // Parameters whose records were asked for at least once.
    int ParamsTried() const
    {
        QSet<int> tried;
        // Repeated attempts at a record count once. The four hex digits follow the command letter;
        // the installation number at 0010 and the version request "v00" fall outside the range.
        for (const QString& request : controller.requests) {
            const int record = request.mid(1, 4).toInt(nullptr, 16);
            if (record >= Record(1) && record <= Record(Params))
                tried << record;
        }
        return tried.size();
    }

    QTemporaryDir dir;
    // Members are built in this order and take references to those above, so none may move ahead
    // of one it uses.
    Globals g;
    RecordingFrontend frontend{g};
    FakeSerialPort port;
    FakeController controller{port};
    Timers timers;
    ReportLog log{frontend, timers};
    Core core{g, frontend};
    Link link{g, timers, log, port};
    Exchange exchange{core, link, log};
};

enum class Command { Receive, Send, Compare };

struct Case {
    const char* what;
    QSet<int> silent;      // parameters whose records get no answer
    QSet<int> errors;      // parameters whose records get an error answer
    QVector<int> answers;  // to the questions, in order: 1 Abbrechen, 2 Weiter versuchen
    int questions;
    int tried;
    bool finished;
};

// Both ends belong to the set: Range(8, 12) holds five parameters.
QSet<int> Range(int from, int to)
{
    QSet<int> set;
    for (int k = from; k <= to; ++k)
        set << k;
    return set;
}

// Going on does not ask again while the silence lasts: twelve silent parameters bring one
// question. An answer starts the count anew, so with 1 to 5 and 7 to 11 silent, 6 answers and the
// second question comes after 11. Four in a row are too few, and five at the very end ask nothing
// because no parameter follows.
const Case Cases[] = {
    {"silent from the start, stop", Range(1, Params), {}, {1}, 1, 5, false},
    {"silent from the start, go on", Range(1, Params), {}, {2}, 1, Params, true},
    {"four silent, one answer, four silent", Range(1, 4) + Range(6, 9), {}, {}, 0, Params, true},
    {"two silent stretches, go on after the first, stop after the second", Range(1, 5) + Range(7, 11), {},
     {2, 1}, 2, 11, false},
    {"error answers are answers", {}, Range(1, Params), {}, 0, Params, true},
    {"the last five silent: nothing left to ask about", Range(8, 12), {}, {}, 0, Params, true},
};

const char* ClosingLine(Command c, bool finished)
{
    switch (c) {
    case Command::Receive: return finished ? "Empfangen beendet" : "Empfangen abgebrochen";
    case Command::Send: return finished ? "Senden beendet" : "Senden abgebrochen";
    case Command::Compare: return finished ? "Vergleich beendet" : "Vergleich abgebrochen";
    }
    return "";
}

CommandResult RunCommand(DeadLineRig& rig, Command c)
{
    switch (c) {
    case Command::Receive: return rig.exchange.Receive();
    case Command::Send: return rig.exchange.Send();
    case Command::Compare: return rig.exchange.Compare();
    }
    return {};
}

TEST(DeadLine, questionAfterFiveSilentParameters_inEveryCommand)
{
    for (const Command command : {Command::Receive, Command::Send, Command::Compare}) {
        for (const Case& c : Cases) {
            const std::string what = std::string(ClosingLine(command, true)) + ": " + c.what;
            // A fresh rig for each case, since requests, questions and log add up within one.
            auto rig = std::make_unique<DeadLineRig>();
            for (int k : c.silent)
                rig->controller.silentRecords << DeadLineRig::Record(k);
            for (int k : c.errors)
                rig->controller.errorRecords[DeadLineRig::Record(k)] = QStringLiteral("07");
            rig->frontend.choiceAnswers = c.answers;

            const CommandResult result = RunCommand(*rig, command);

            ASSERT_EQ(rig->frontend.choices.size(), c.questions) << what;
            for (const RecordingFrontend::Choice& q : rig->frontend.choices) {
                EXPECT_EQ(q.label, "Der Regler antwortet nicht.\n\r\n\rBitte wählen Sie:") << what;
                EXPECT_EQ(q.button1, "Abbrechen") << what;
                EXPECT_EQ(q.button2, "Weiter versuchen") << what;
            }
            EXPECT_EQ(rig->ParamsTried(), c.tried) << what;
            EXPECT_EQ(result.finished, c.finished) << what;
            // The log ends in \r\n; without SkipEmptyParts the last part would be empty.
            EXPECT_EQ(rig->log.Text().split("\r\n", Qt::SkipEmptyParts).last(), ClosingLine(command, c.finished))
                << what;
        }
    }
}

TEST(DeadLine, readBackOfAVerify_onALineThatDiesAfterTheSend_asksOnceAndStops)
{
    auto rig = std::make_unique<DeadLineRig>();
    ASSERT_TRUE(rig->exchange.Send().finished);
    // Marks where the send's requests end, so that only the read-back is counted below.
    const qsizetype sent = rig->controller.requests.size();
    for (int k = 1; k <= Params; ++k)
        rig->controller.silentRecords << DeadLineRig::Record(k);
    rig->frontend.choiceAnswers = {1};

    const VerifyResult v = VerifyCommand(rig->core, rig->exchange, rig->link, rig->log);

    EXPECT_EQ(rig->frontend.choices.size(), 1);
    EXPECT_FALSE(v.finished);
    EXPECT_EQ(v.failed, DeadLineWatch::SilentLimit);
    // A set, so that repeated attempts at a silent record count once.
    QSet<QString> readBack;
    for (const QString& request : rig->controller.requests.mid(sent))
        readBack << request;
    EXPECT_EQ(readBack.size(), DeadLineWatch::SilentLimit);
    EXPECT_EQ(rig->log.Text().split("\r\n", Qt::SkipEmptyParts).last(), "Prüfung abgebrochen");
}

// Values the PC does not have are named once and neither written nor compared.
TEST(DeadLine, parametersWithoutValue_areListedOnce_andLeftOutOfSendAndCompare)
{
    for (const bool send : {true, false}) {
        auto rig = std::make_unique<DeadLineRig>();
        for (int k = 2; k <= Params; ++k)
            MarkUnknown(rig->g.Param[k]);
        // The controller would hold 101 here; 1 is P1's default, so compare lists no difference
        // and the log has three lines in both runs.
        rig->controller.SetRecord(DeadLineRig::Record(1), 1);  // the PC's value: no difference

        const CommandResult result = send ? rig->exchange.Send() : rig->exchange.Compare();

        const QStringList lines = rig->log.Text().split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << send;
        // Of the eleven parameters without value, ten are named and the last is only counted.
        EXPECT_EQ(lines[1], QStringLiteral("%1 (kein Wert): Wert 2, Wert 3, Wert 4, Wert 5, Wert 6, Wert 7, Wert 8, "
                                           "Wert 9, Wert 10, Wert 11 und 1 weitere.")
                                .arg(send ? "Nicht gesendet" : "Nicht verglichen"));
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exchanged, 1);
        EXPECT_EQ(result.withoutValue.size(), Params - 1);
        EXPECT_EQ(rig->ParamsTried(), 1) << send;
    }
}

TEST(DeadLine, stopAfterSilence_keepsWhatWasReadBefore)
{
    auto rig = std::make_unique<DeadLineRig>();
    // Parameters 1 to 3 answer, 4 to 8 make up the five in a row, and the stop keeps 9 to 12 from
    // being asked for.
    rig->controller.silentRecords = {DeadLineRig::Record(4), DeadLineRig::Record(5), DeadLineRig::Record(6),
                                     DeadLineRig::Record(7), DeadLineRig::Record(8)};
    rig->frontend.choiceAnswers = {1};

    const CommandResult result = rig->exchange.Receive();

    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.exchanged, 3);
    EXPECT_EQ(result.failed, (QVector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(rig->g.Param[3].Wert, 103);  // read before the line fell silent
    EXPECT_EQ(rig->g.Param[9].Wert, 9);    // never asked for: its default, no longer known
    // Both the five that failed and the four never reached end as Unknown.
    for (int k = 1; k <= Params; ++k)
        EXPECT_EQ(rig->g.Param[k].State, k <= 3 ? ValueState::Read : ValueState::Unknown) << k;
}

}  // namespace
}  // namespace kembrix::test
