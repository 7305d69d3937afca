// The line around the controller: cutting frames, echo, faults, unanswered requests, closing.

#include "sim/FrameAssembler.h"
#include "sim/SimOptions.h"
#include "sim/SimSession.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace kembrix::sim {
namespace {

// Builds a request without its closing CR, the form in which FrameAssembler hands frames on.
// Frame("v00") gives "#0102v00BC", where 01 is the device address and BC the checksum over what
// precedes it.
QByteArray Frame(const QByteArray& text, const QByteArray& address = "01")
{
    const QByteArray body = "#" + address + "02" + text;
    return body + Checksum(body);
}

TEST(FrameAssembler, framesAreCutAtStartAndCarriageReturn)
{
    // The same assembler serves all four checks, because it keeps an unfinished frame between
    // calls: the "#01" left by the first read is completed by the second. The length 11 is passed
    // there since the leading zero byte would otherwise end the text.
    FrameAssembler a;
    // Garbage before the start character, a frame split over two reads, two frames at once.
    EXPECT_TRUE(a.Feed(QByteArray("\x00\xff junk #01", 11)).isEmpty());
    EXPECT_EQ(a.Feed("02v00BC\r#0102R0100F9\r"), (QVector<QByteArray>{"#0102v00BC", "#0102R0100F9"}));
    // A new start character drops the unfinished frame before it.
    EXPECT_EQ(a.Feed("#0102R01#0102v00BC\r"), (QVector<QByteArray>{"#0102v00BC"}));
    // A CR outside a frame and bytes after the last CR yield nothing.
    EXPECT_TRUE(a.Feed("\r\r#0102").isEmpty());
}

TEST(FrameAssembler, endlessInput_isDroppedAndTheNextFrameStillComes)
{
    FrameAssembler a(64);
    QByteArray noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // A CR in the noise could complete a frame after a random "#", and those bytes might then not
    // count as dropped. The "#" characters stay in, so the noise may start frames again and again.
    noise.replace('\r', 'x');
    a.Feed(noise);
    a.Feed("#" + QByteArray(1000, 'A'));  // an overlong frame without end
    EXPECT_GE(a.Dropped(), 1 << 20);
    EXPECT_EQ(a.Feed("\r#0102v00BC\r"), (QVector<QByteArray>{"#0102v00BC"}));
}

class SessionTest : public ::testing::Test {
protected:
    // Each test gets its own model with 0x1234 in record 0x0100. A session works on this object
    // and not on a copy, as the writes checked below show, so the model must outlive the sessions
    // made from it.
    SessionTest() : model(1, 'W', 'R', "HZR-007B") { model.SetRecord(0x0100, 0x1234); }
    ControllerModel model;
};

TEST_F(SessionTest, plainLine_answersWithoutEcho)
{
    SimSession s(model, Behaviour{});
    const Reaction r = s.React(Frame("R0100"));
    EXPECT_TRUE(r.echo.isEmpty());
    // The expected answer comes from a copy, so asking for it cannot change the model the session
    // uses. The optional holds a value because the frame names address 01, the model's own.
    EXPECT_EQ(r.answer, *ControllerModel(model).Answer(Frame("R0100")));
    EXPECT_FALSE(r.separate);
    EXPECT_FALSE(r.closeLine);
}

TEST_F(SessionTest, echoOptions_returnTheRequestFirst)
{
    Behaviour b;
    b.echo = true;
    const Reaction together = SimSession(model, b).React(Frame("R0100"));
    EXPECT_EQ(together.echo, Frame("R0100") + '\r');
    EXPECT_FALSE(together.separate);

    b = Behaviour{};
    b.echoSplit = true;
    b.delayMs = 5;
    const Reaction split = SimSession(model, b).React(Frame("R0100"));
    EXPECT_EQ(split.echo, Frame("R0100") + '\r');
    EXPECT_TRUE(split.separate);
    EXPECT_EQ(split.answerGapMs, 5 + EchoSplitGapMs);
}

TEST_F(SessionTest, frameForAnotherAddress_isEchoedButNotCounted)
{
    Behaviour b;
    b.echo = true;
    SimSession s(model, b);
    const Reaction r = s.React(Frame("R0100", "07"));
    EXPECT_FALSE(r.echo.isEmpty());  // the line echoes whatever goes over it
    EXPECT_TRUE(r.answer.isEmpty());
    EXPECT_EQ(s.Requests(), 0);
}

TEST_F(SessionTest, faults_hitEveryNthRequest)
{
    Behaviour b;
    b.fault = *Fault::Parse("noanswer");
    // With every = 3 the count starts at one, so requests 3 and 6 of the seven stay unanswered.
    // One session must serve them all, since it holds the count.
    b.fault.every = 3;
    SimSession s(model, b);
    QVector<bool> answered;
    for (int i = 0; i < 7; ++i) answered << !s.React(Frame("R0100")).answer.isEmpty();
    EXPECT_EQ(answered, (QVector<bool>{true, true, false, true, true, false, true}));
}

TEST_F(SessionTest, faultKinds_damageTheAnswerAsNamed)
{
    const QByteArray good = *ControllerModel(model).Answer(Frame("R0100"));  // "!010201234DE\r"
    // Each call makes a new session, so its request is the first one, and the default interval
    // already faults that. The text must be a valid fault, as the result of Parse is dereferenced.
    auto answer = [&](const char* text) {
        Behaviour b;
        b.fault = *Fault::Parse(text);
        return SimSession(model, b).React(Frame("R0100")).answer;
    };
    // In the good answer "!0102" takes places 0 to 4, the status 5, the data 1234 places 6 to 9,
    // the checksum 10 and 11 and the CR 12. The fault changes the checksum and leaves the rest.
    const QByteArray checksum = answer("checksum");
    EXPECT_EQ(checksum.left(10), good.left(10));
    EXPECT_NE(checksum.mid(10, 2), good.mid(10, 2));
    EXPECT_TRUE(checksum.endsWith('\r'));

    // An error answer has no data, so its checksum moves up to places 8 and 9. It must fit
    // "!0102?09", which makes this a well-formed frame and not a damaged one.
    const QByteArray error = answer("error:09");
    EXPECT_EQ(error.mid(5, 3), "?09");
    EXPECT_EQ(error.mid(8, 2), Checksum(error.left(8)));

    // The 13 bytes are halved to 6 by integer division, which leaves "!01020" and no CR.
    const QByteArray half = answer("half");
    EXPECT_EQ(half, good.left(good.size() / 2));
    EXPECT_FALSE(half.contains('\r'));

    EXPECT_EQ(answer("none"), good);
}

TEST_F(SessionTest, faultedWrite_isStoredButIgnoredRequestIsNot)
{
    Behaviour b;
    b.fault = *Fault::Parse("noanswer");
    // The request writes 0001 to record 0100. The fault takes away the answer, not the write, so
    // the record changes although the sender hears nothing.
    SimSession(model, b).React(Frame("W01000001"));
    EXPECT_EQ(model.Record(0x0100), quint16(1));

    b = Behaviour{};
    // An ignored request is dropped before it takes effect: the 2 does not arrive in the record,
    // the 3 of the next write does.
    b.ignoreFirst = 1;
    SimSession s(model, b);
    EXPECT_TRUE(s.React(Frame("W01000002")).answer.isEmpty());
    EXPECT_EQ(model.Record(0x0100), quint16(1));
    EXPECT_FALSE(s.React(Frame("W01000003")).answer.isEmpty());
    EXPECT_EQ(model.Record(0x0100), quint16(3));
}

TEST_F(SessionTest, closeAfter_closesTheLineAtTheNthRequest)
{
    Behaviour b;
    b.closeAfter = 2;
    SimSession s(model, b);
    EXPECT_FALSE(s.React(Frame("v00")).closeLine);
    EXPECT_FALSE(s.React(Frame("v00", "05")).closeLine);  // not a request to this controller
    const Reaction last = s.React(Frame("v00"));
    EXPECT_TRUE(last.closeLine);
    EXPECT_FALSE(last.answer.isEmpty());  // the Nth request is still answered
}

TEST_F(SessionTest, silentAfter_dropsTheRequestsOfTheSilentStretchWithoutDoingThem)
{
    Behaviour b;
    b.silentAfter = 2;
    b.silentFor = 2;
    SimSession s(model, b);
    // Requests 1 and 2 answered, 3 and 4 silent (the write is not done), 5 answered again.
    const QList<QPair<QByteArray, bool>> steps = {{"v00", true},
                                                  {"R0100", true},
                                                  {"W01000009", false},
                                                  {"R0100", false},
                                                  {"R0100", true}};
    for (const auto& [text, answered] : steps)
        EXPECT_EQ(!s.React(Frame(text)).answer.isEmpty(), answered) << text.constData();
    EXPECT_EQ(model.Record(0x0100), quint16(0x1234));

    b.silentFor = 0;  // for ever
    // A new session counts from zero, so silentAfter = 2 first lets two requests through; the 20
    // after them go far beyond the earlier stretch of two.
    SimSession dead(model, b);
    for (int i = 0; i < 2; ++i)
        dead.React(Frame("v00"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(dead.React(Frame("v00")).answer.isEmpty());

    const ParsedOptions p = ParseSimOptions({"kembrix-sim", "--ini", "a", "--silent-after", "3", "--silent-for", "4"});
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(p.options.behaviour.silentAfter, 3);
    EXPECT_EQ(p.options.behaviour.silentFor, 4);
    EXPECT_FALSE(ParseSimOptions({"kembrix-sim", "--ini", "a", "--silent-after", "-1"}).error.isEmpty());
}

TEST(FaultSpec, onlyTheNamedKindsAreAccepted)
{
    EXPECT_EQ(Fault::Parse("error:7F")->code, "7F");
    EXPECT_EQ(Fault::Parse("half")->kind, FaultKind::Half);
    // "error: 1" has the right length of two but a blank in the code, "Half" differs in case, and
    // "checksum " shows that blanks are not trimmed.
    for (const char* bad : {"", "error:", "error:1", "error:123", "error: 1", "Half", "checksum "})
        EXPECT_FALSE(Fault::Parse(bad)) << bad;
}

TEST(SimOptions, commandLine_isReadIntoOptions)
{
    const ParsedOptions p = ParseSimOptions({"kembrix-sim",
                                             "--ini",
                                             "/x/VF.INI",
                                             "--version",
                                             "HZR-012.3",
                                             "--address",
                                             "7",
                                             "--echo-split",
                                             "--fault",
                                             "error:09",
                                             "--fault-every",
                                             "4",
                                             "--close-after",
                                             "10",
                                             "--ignore-first",
                                             "2",
                                             "--baud",
                                             "9600",
                                             "--delay",
                                             "30",
                                             "--art",
                                             "3",
                                             "--dump",
                                             "d.txt",
                                             "--ignore-writes",
                                             "0162",
                                             "--ignore-writes",
                                             "01aC",
                                             "--log"});
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const SimOptions& o = p.options;
    EXPECT_EQ(o.setup.iniPath, "/x/VF.INI");
    EXPECT_EQ(o.setup.version, "HZR-012.3");
    EXPECT_EQ(o.setup.address, 7);
    EXPECT_EQ(o.setup.art, 3);
    EXPECT_TRUE(o.behaviour.echoSplit);
    EXPECT_EQ(o.behaviour.fault.kind, FaultKind::Error);
    EXPECT_EQ(o.behaviour.fault.code, "09");
    EXPECT_EQ(o.behaviour.fault.every, 4);
    EXPECT_EQ(o.behaviour.closeAfter, 10);
    EXPECT_EQ(o.behaviour.ignoreFirst, 2);
    EXPECT_EQ(o.behaviour.delayMs, 30);
    EXPECT_EQ(o.baud, 9600);
    EXPECT_EQ(o.dumpFile, "d.txt");
    // The option may be repeated and its numbers are collected in the order given; hex digits
    // count in either case, so 01aC is 0x01AC.
    EXPECT_EQ(o.ignoreWrites, QList<quint16>({0x0162, 0x01AC}));
    EXPECT_TRUE(o.log);

    // Without --art the value stays unset, which is different from 0: a given 0 overrides the type
    // a parameter file brings.
    const ParsedOptions plain = ParseSimOptions({"kembrix-sim", "--ini", "VF.INI"});
    EXPECT_EQ(plain.options.setup.address, 1);
    EXPECT_FALSE(plain.options.setup.art.has_value());
    EXPECT_EQ(plain.options.behaviour.fault.kind, FaultKind::None);
}

TEST(SimOptions, invalidCommandLines_areRefused)
{
    // 162 is refused for having three digits, although it is valid hex, and 01G2 for its G. An
    // interval of 0 is refused, as is a negative delay.
    const QList<QStringList> bad = {
        {"kembrix-sim"},  // no --ini
        {"kembrix-sim", "--ini", "a", "--address", "x"},
        {"kembrix-sim", "--ini", "a", "--delay", "-1"},
        {"kembrix-sim", "--ini", "a", "--fault-every", "0"},
        {"kembrix-sim", "--ini", "a", "--fault", "sometimes"},
        {"kembrix-sim", "--ini", "a", "--bogus"},
        {"kembrix-sim", "--ini", "a", "extra"},
        {"kembrix-sim", "--ini", "a", "--ignore-writes", "162"},
        {"kembrix-sim", "--ini", "a", "--ignore-writes", "01G2"},
    };
    for (const QStringList& args : bad)
        EXPECT_FALSE(ParseSimOptions(args).error.isEmpty()) << args.join(' ').toStdString();
    EXPECT_TRUE(ParseSimOptions({"kembrix-sim", "--help"}).showHelp);
}

}  // namespace
}  // namespace kembrix::sim
