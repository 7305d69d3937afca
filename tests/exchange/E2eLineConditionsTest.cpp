// Line conditions that real adapters and repeaters produce, against kembrix-sim: whatever the
// line does, every parameter received is its own value or listed as failed, and a line that
// brought frames nobody asked for does not end with a clean result.

#include "ExchangeRig.h"
#include "LiveRig.h"
#include "params/ParamFile.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Every record holds a word of its own (no two alike, none like the installation type 1), so a
// value taken from another record shows.
void EditExa(Globals& g)
{
    g.Param[Exa::Temperatur].Wert = 250;     // 00FA
    g.Param[Exa::Zaehler].Wert = -65537;     // FFFE FFFF
    g.Param[Exa::Grob].Wert = 4321;          // 10E1
    g.Param[Exa::Stufe].Wert = 200;          // lower byte of 0108
    g.Param[Exa::Bezeichnung].WertStr = QStringLiteral("Wä1z");  // 57E4 317A
}

enum class Outcome {
    Clean,  // every parameter read, nothing stale
    Stale,  // the line brings frames nobody asked for: the result must say so
    Late,   // answers come later than awaited: values may fail, but never be another's
};

struct LineCondition {
    const char* name;
    QStringList simArguments;
    Outcome outcome;
};

class E2eLineConditions : public ::testing::TestWithParam<LineCondition> {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(SimulatorProcess::Binary()))
            GTEST_SKIP() << "kembrix-sim has not been built";
        WriteExchangeFixture(dir.path());
        auto maker = std::make_unique<ExchangeRig>();
        EditExa(maker->g);
        expected = std::move(maker);
        ASSERT_TRUE(WriteParamFile(Lpf(), EncodeParamFile(expected->g, "EXA-001.0")).isEmpty());
    }

    QString Ini() const { return dir.filePath("VF.INI"); }
    QString Lpf() const { return dir.filePath("exa.lpf"); }

    void Start(const QStringList& conditions)
    {
        const QString error =
            sim.Start(QStringList{"--ini", Ini(), "--version", "EXA-001.0", "--art", "1", "--load", Lpf()} + conditions);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        rig = std::make_unique<LiveRig>(sim.Device());
        rig->Load(Ini());
        rig->core.SelectVersion(1);  // the receive adopts the controller's version
    }

    // Each parameter is the controller's value, or it is listed as failed and kept as it was.
    void ExpectOwnValueOrFailed(const CommandResult& result)
    {
        const Globals& got = rig->g;
        for (int i = Exa::Temperatur; i <= Exa::Bezeichnung; ++i) {
            if (result.failed.contains(i))
                continue;
            EXPECT_EQ(got.Param[i].Wert, expected->g.Param[i].Wert) << got.Param[i].Name.toStdString() << "\n"
                                                                    << rig->log.Text().toStdString();
            EXPECT_EQ(got.Param[i].WertStr, expected->g.Param[i].WertStr) << got.Param[i].Name.toStdString();
        }
    }

    QTemporaryDir dir;
    SimulatorProcess sim;
    std::unique_ptr<ExchangeRig> expected;
    std::unique_ptr<LiveRig> rig;
};

TEST_P(E2eLineConditions, receive_everyParameterIsItsOwnValueOrFailed_andTheResultIsHonest)
{
    const LineCondition& c = GetParam();
    Start(c.simArguments);
    if (HasFatalFailure())
        return;

    const CommandResult result = rig->exchange.Receive();

    EXPECT_TRUE(result.finished) << rig->log.Text().toStdString();
    ExpectOwnValueOrFailed(result);
    if (c.outcome == Outcome::Stale) {
        EXPECT_GT(result.staleFrames, 0) << rig->log.Text().toStdString();
        EXPECT_TRUE(rig->log.Text().contains("nicht angeforderte Antworten verworfen"));
    } else if (c.outcome == Outcome::Clean) {
        EXPECT_EQ(result.staleFrames, 0) << rig->log.Text().toStdString();
        EXPECT_TRUE(result.failed.isEmpty()) << rig->log.Text().toStdString();
    }
}

const LineCondition Healthy{"healthy", {}, Outcome::Clean};
// A lossy line: the retries bring every value, and nothing stale was seen.
const LineCondition Lossy{"everySecondAnswerLost", {"--fault", "noanswer", "--fault-every", "2"}, Outcome::Clean};
const LineCondition Repeats[] = {
    {"everyAnswerRepeatedAfter25ms", {"--repeat", "25"}, Outcome::Stale},
    {"everyAnswerRepeatedAfter100ms", {"--repeat", "100"}, Outcome::Stale},
    {"everyAnswerRepeatedAfter300ms", {"--repeat", "300"}, Outcome::Stale},
    {"everyThirdAnswerRepeatedAfter100ms", {"--repeat", "100", "--repeat-every", "3"}, Outcome::Stale},
    // On a line that echoes, the copy comes before the next request's echo.
    {"echoingLineRepeatsAfter100ms", {"--echo", "--repeat", "100"}, Outcome::Stale},
};
// Records answered later than the slowest controller; version and installation type at once.
const LineCondition LateRecords[] = {
    {"recordsAnswered1800msLate", {"--record-delay", "1800", "--prompt-record", "0010"}, Outcome::Late},
    {"recordsAnswered2000msLate", {"--record-delay", "2000", "--prompt-record", "0010"}, Outcome::Late},
};

std::string CaseName(const ::testing::TestParamInfo<LineCondition>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Lines, E2eLineConditions,
                         ::testing::Values(Healthy, Lossy, Repeats[0], Repeats[1], Repeats[2], Repeats[3],
                                           Repeats[4], LateRecords[0], LateRecords[1]),
                         CaseName);

// A char shares its record with a neighbour byte, which the send reads first and writes back:
// a repeated answer must not give it another record's byte.
using E2eSendLineConditions = E2eLineConditions;

TEST_P(E2eSendLineConditions, send_writesNoByteNobodySent)
{
    const LineCondition& c = GetParam();
    const QString dump = dir.filePath("records.txt");
    Start(c.simArguments + QStringList{"--dump", dump});
    if (HasFatalFailure())
        return;
    rig->core.SelectVersion(0);
    rig->core.SelectInstallationType(1);
    rig->g.Param[Exa::Stufe].Wert = 7;

    const CommandResult result = rig->exchange.Send();

    EXPECT_TRUE(result.finished) << rig->log.Text().toStdString();
    sim.Stop();
    const QStringList records = QString::fromLatin1(ReadBytes(dump)).split('\n', Qt::SkipEmptyParts);
    // The upper byte of 0108 is the default's (0), the lower the value sent, or the record is
    // as loaded (200) when the parameter is listed as failed.
    if (result.failed.contains(Exa::Stufe))
        EXPECT_TRUE(records.contains("0108 00C8")) << records.join(", ").toStdString();
    else
        EXPECT_TRUE(records.contains("0108 0007")) << records.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lines, E2eSendLineConditions,
                         ::testing::Values(Healthy, Repeats[0], Repeats[1], Repeats[2], Repeats[3], Repeats[4]),
                         CaseName);

}  // namespace
}  // namespace kembrix::test
