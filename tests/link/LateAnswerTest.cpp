// Late answers and endless echoes on the fake line: an answer that comes after its request
// timed out is never taken by a different request; a line that goes away while late answers
// are awaited ends the wait; a peer that keeps echoing cannot hold a request for ever.

#include "LinkFixture.h"

#include "support/FakeController.h"

#include <functional>

namespace kembrix::test {
namespace {

// Four records with values of their own, so a value that belongs to another record shows.
// The pause after an answer, which the port spends waiting for a frame nobody asked for.
constexpr int PauseAfterAnswerMs = 20;
constexpr int AnswerTimeoutMs = 400;  // the first character of an answer is awaited so long

const QVector<QPair<QString, qint16>> Records = {
    {"0100", 11}, {"0102", 22}, {"0104", 33}, {"0106", 44}};

class LateAnswers : public LinkFixture {
protected:
    LateAnswers()
    {
        // The controller answers every frame, one after another; answers still on their way
        // when the port closes arrive after the next opening.
        port.keepBytesOverClose = true;
        for (const auto& r : Records)
            controller.SetRecord(r.first.toInt(nullptr, 16), static_cast<quint16>(r.second));
    }

    FakeController controller{port};
};

struct Delay {
    int ms;
    bool allRead;  // every record must come through (a prompt or a moderately late controller)
    // Every record must come through in the second pass, once the controller has shown how
    // late it answers (it works through one frame after another, so frames pile up behind a
    // late one: answers come long after their frames were given up, many frames at once).
    bool allReadWhenKnown = true;
};

class LateAnswerSweep : public LateAnswers, public ::testing::WithParamInterface<Delay> {};

TEST_P(LateAnswerSweep, everyRecordIsItsOwnValueOrFailed)
{
    controller.answerDelayMs = GetParam().ms;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& r : Records) {
            qint16 value = 0;
            const bool ok = link.ReadSigned(1, value, r.first);
            if (ok)
                EXPECT_EQ(value, r.second) << "record " << r.first.toStdString() << " took another record's answer";
            else
                EXPECT_FALSE(GetParam().allRead || (pass == 1 && GetParam().allReadWhenKnown))
                    << "record " << r.first.toStdString() << " failed in pass " << pass;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, LateAnswerSweep,
                         ::testing::Values(Delay{0, true}, Delay{250, true}, Delay{399, true}, Delay{401, true},
                                           Delay{600, true}, Delay{799, true}, Delay{801, false},
                                           Delay{1000, false}, Delay{1200, false}, Delay{1500, false},
                                           // Later than the slowest controller.
                                           Delay{1800, false}, Delay{2000, false}, Delay{2500, false},
                                           Delay{3000, false}, Delay{5000, false, false}),
                         [](const auto& info) { return "ms" + std::to_string(info.param.ms); });

TEST_F(LateAnswers, healthyLine_opensOncePerRequestAndWaitsForNothingElse)
{
    for (const auto& r : Records) {
        qint16 value = 0;
        ASSERT_TRUE(link.ReadSigned(1, value, r.first));
    }
    EXPECT_EQ(port.SuccessfulOpenings(), Records.size());
    // Only the pause after each answer, spent watching the line for a repeated frame.
    EXPECT_EQ(port.waitedMs, PauseAfterAnswerMs * Records.size());
}

TEST_F(LateAnswers, retriesOfTheSameRecord_keepTheirTimingAndTakeTheEarlierAnswer)
{
    controller.answerDelayMs = 600;
    qint16 value = 0;
    ASSERT_TRUE(link.ReadSigned(1, value, QStringLiteral("0100")));
    EXPECT_EQ(value, 11);
    // First attempt waits out 400 ms, the second gets the first answer 200 ms later: no
    // drain between attempts of one request; then the pause after the answer.
    EXPECT_EQ(port.SuccessfulOpenings(), 2);
    EXPECT_EQ(port.waitedMs, 600 + PauseAfterAnswerMs);
}

TEST_F(LateAnswers, deadLine_drainBeforeTheNextRecordIsBounded)
{
    controller.silentRecords = {0x0100, 0x0102};
    qint16 value = 0;
    EXPECT_FALSE(link.ReadSigned(1, value, QStringLiteral("0100")));
    const qint64 firstRecord = port.waitedMs;
    EXPECT_FALSE(link.ReadSigned(1, value, QStringLiteral("0102")));
    const qint64 secondRecord = port.waitedMs - firstRecord;
    EXPECT_GT(secondRecord, firstRecord);           // the quiet line is awaited first ...
    EXPECT_LE(secondRecord, firstRecord + 1700);    // ... for a bounded time
    ASSERT_TRUE(link.ReadSigned(1, value, QStringLiteral("0104")));
    EXPECT_EQ(value, 33);
}

// A controller that has shown that it answers late works through a backlog of frames that were
// given up on, one answer after another. Before a different record the link waits until the
// backlog is through and the line has been silent for an answer's time: the record is asked
// once, its first answer is its own, and nothing was left on the line for it.
TEST_F(LateAnswers, lateControllersBacklog_isAwaitedBeforeTheNextRecord)
{
    controller.answerDelayMs = 2000;  // later than any controller is awaited before it shows itself
    qint16 value = 0;
    (void)link.ReadSigned(1, value, QStringLiteral("0100"));  // its answers pile up behind each other
    (void)link.ReadSigned(1, value, QStringLiteral("0102"));
    const int asked = controller.requests.size();
    const int staleBefore = link.StaleFrames();

    ASSERT_TRUE(link.ReadSigned(1, value, QStringLiteral("0104")));

    EXPECT_EQ(value, 33);
    EXPECT_EQ(controller.requests.mid(asked), QStringList{QStringLiteral("L0104")});
    EXPECT_EQ(link.StaleFrames(), staleBefore);
}

// A line that loses answers of a controller that is never late: a lost frame costs its
// time-out and the pause, no drain; no value is another record's, and no answer counts as
// stale, also when a confirmation falls short because its answers are lost too.
struct Loss {
    const char* name;
    std::function<bool(int n)> lost;  // answer n (from 1) is lost
    bool allRead;                     // the attempts of each record suffice
};

class LossyLine : public LateAnswers, public ::testing::WithParamInterface<Loss> {};

TEST_P(LossyLine, costsOnlyTheTimeOuts_takesNoOtherRecordsValue_andSeesNothingStale)
{
    // 0104 holds the value of 0102, so its answer could be a lost 0102 frame's: confirmed.
    controller.SetRecord(0x0104, 22);
    int lostAnswers = 0;
    controller.answerLost = [&](int n) {
        const bool lost = GetParam().lost(n);
        lostAnswers += lost ? 1 : 0;
        return lost;
    };
    const QVector<QPair<QString, qint16>> reads = {
        {"0100", 11}, {"0102", 22}, {"0104", 22}, {"0106", 44}, {"0102", 22}, {"0100", 11}, {"0104", 22}};
    for (const auto& r : reads) {
        qint16 value = 0;
        const bool ok = link.ReadSigned(1, value, r.first);
        if (ok)
            EXPECT_EQ(value, r.second) << "record " << r.first.toStdString();
        else
            EXPECT_FALSE(GetParam().allRead) << "record " << r.first.toStdString();
    }
    EXPECT_EQ(link.StaleFrames(), 0);
    // While every record gets an answer, each request that got none waited out its time-out and
    // each answered one watched the line for the pause after it (the answers come at once): no
    // drain. (A record that got no answer at all is drained after, as on a dead line.)
    if (GetParam().allRead)
        EXPECT_EQ(port.waitedMs, lostAnswers * AnswerTimeoutMs + (port.frames.size() - lostAnswers) * PauseAfterAnswerMs);
}

INSTANTIATE_TEST_SUITE_P(Losses, LossyLine,
                         ::testing::Values(Loss{"everySecondAnswer", [](int n) { return n % 2 == 1; }, true},
                                           Loss{"everyThirdAnswer", [](int n) { return n % 3 == 0; }, true},
                                           // Confirmations run out of tries now and then.
                                           Loss{"twoOfThreeAnswers", [](int n) { return n % 3 != 0; }, false},
                                           Loss{"fourOfFiveAnswers", [](int n) { return n % 5 != 0; }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateAnswers, longAfterATimeOut_theNextRequestDoesNotWait)
{
    controller.silentRecords = {0x0100};
    qint16 value = 0;
    EXPECT_FALSE(link.ReadSigned(1, value, QStringLiteral("0100")));
    timers.Advance(60000);  // the technician comes back a minute later
    const qint64 before = port.waitedMs;
    ASSERT_TRUE(link.ReadSigned(1, value, QStringLiteral("0102")));
    EXPECT_EQ(port.waitedMs, before + PauseAfterAnswerMs);
}

TEST_F(LinkFixture, lineGoneWhileLateAnswersAreAwaited_endsTheWaitAtOnce)
{
    // The answer would come after the time-out, and the device goes away behind it.
    port.QueueReply(Reply{{{AnswerBytes("ABCD00FF"), 500}}, 0, true});
    EXPECT_EQ(link.Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: kein Empfang"));
    const qint64 firstRequest = port.waitedMs;
    // The next request first awaits the late answer on a fresh opening; the line is gone.
    EXPECT_EQ(link.Request(1, QStringLiteral("v01")), QStringLiteral("ERROR: COM 1 nicht verfügber"));
    EXPECT_EQ(port.waitedMs, firstRequest);
    EXPECT_EQ(port.SuccessfulOpenings(), 2);
    EXPECT_EQ(port.frames.size(), 1);
}

// A peer that returns every frame again and again, 100 ms apart.
Reply EchoStorm(const QByteArray& frame, int echoes, const QByteArray& answer = {})
{
    Reply reply;
    for (int i = 0; i < echoes; ++i)
        reply.chunks.push_back({frame, 100});
    if (!answer.isEmpty())
        reply.chunks.push_back({answer, 100});
    return reply;
}

TEST_F(LinkFixture, echoStorm_failsTheRequestAfterThreeEchoPasses)
{
    const QByteArray frame = "#0102v00BC\r";
    port.QueueReply(EchoStorm(frame, 50));
    EXPECT_EQ(link.Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: ungültiger Empfang:  (#0102v00BC)."));
    EXPECT_LE(port.waitedMs, 3 * 100);
}

TEST_F(LinkFixture, echoesWithinTheCap_stillGiveTheAnswer)
{
    const QByteArray frame = "#0102v00BC\r";
    port.QueueReply(EchoStorm(frame, 2, AnswerBytes("ABCD00FF")));
    EXPECT_EQ(link.Request(1, QStringLiteral("v00")), QStringLiteral("ABCD00FF"));
}

}  // namespace
}  // namespace kembrix::test
