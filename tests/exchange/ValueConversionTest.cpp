// One parameter to and from a fake controller: longs over two records, bytes inside a record,
// texts two characters to a record, and what is reported when a record fails.

#include "core/Globals.h"
#include "exchange/ValueConversion.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/FakeController.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingFrontend.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace kembrix::test {
namespace {

class ValueConversion : public ::testing::Test {
protected:
    ValueConversion()
    {
        port.UseClock(timers);
        g.VersionTab.resize(3);
        g.VersionTab[1].Kennung = QStringLiteral("SL");
        g.VersionIdx = 1;
        (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
        // Whatever the set-up logged is dropped here, so Lines() holds just what the exchange
        // under test reports.
        log.Clear();
    }

    // Parameter 1 with the given type and address.
    ParamRec& Define(const QString& typ, const QString& adr)
    {
        // The entry is reused, not reset: a second Define leaves Wert and WertStr as they were,
        // and a reference from an earlier call still points at the same parameter.
        ParamRec& p = g.Param[1];
        p.Typ = typ;
        p.Adr = adr;
        p.Ident = QStringLiteral("P1");
        p.Name = QStringLiteral("Erster");
        return p;
    }
    ReadResult Read() { return ReadParam(link, g, log, 1); }
    void Write() { (void)WriteParam(link, g, log, frontend, 1); }

    QStringList Lines() const
    {
        QStringList lines = log.Text().split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
    QVector<QPair<int, quint16>> Writes() const { return controller.writes; }

    // The order of these members matters. They are built from top to bottom, and the frontend, the
    // log, the controller and the link are each handed members declared above them.
    Globals g;
    RecordingFrontend frontend{g};
    Timers timers;
    ReportLog log{frontend, timers};
    FakeSerialPort port;
    FakeController controller{port};  // write letter S, read letter L
    Link link{g, timers, log, port};
};

using WriteList = QVector<QPair<int, quint16>>;

TEST_F(ValueConversion, longRead_highWordAtAdrLowWordTwoAbove)
{
    Define(QStringLiteral("long    "), QStringLiteral("0100"));
    struct Case { quint16 hi, lo; qint32 value; };
    // The value is high * 65536 + low, with the high word signed and the low word unsigned:
    // FFFE/FFFF gives -2 * 65536 + 65535 = -65537. The pair 0000/8000 guards the low word, which
    // would give -32768 if it were read as signed.
    const Case cases[] = {
        {0xFFFF, 0xFFFE, -2}, {0xFFFF, 0xFFFF, -1}, {0x0001, 0x0000, 65536}, {0xFFFE, 0xFFFF, -65537},
        {0x8000, 0x0000, INT32_MIN}, {0x7FFF, 0xFFFF, INT32_MAX}, {0x0000, 0x8000, 32768},
    };
    for (const Case& c : cases) {
        controller.SetRecord(0x0100, c.hi);
        controller.SetRecord(0x0102, c.lo);
        const ReadResult r = Read();
        EXPECT_EQ(r.outcome, ReadOutcome::Number);
        EXPECT_EQ(r.number, c.value) << c.hi << " " << c.lo;
    }
    // Looks at the first case alone: the high word is asked for first, and the low word lies two
    // addresses further on because addresses count bytes.
    EXPECT_EQ(controller.requests.mid(0, 2), (QStringList{"L0100", "L0102"}));
}

TEST_F(ValueConversion, longWrite_splitsTheTwosComplementAndRoundTrips)
{
    ParamRec& p = Define(QStringLiteral("long    "), QStringLiteral("0100"));
    controller.anyRecord = true;
    struct Case { qint32 value; quint16 hi, lo; };
    // The 32 bits are cut in half without any carry between the halves: 65535 is 0000/FFFF, 65536
    // is 0001/0000, and -65537 is FFFEFFFF, sent as FFFE/FFFF.
    const Case cases[] = {
        {-1, 0xFFFF, 0xFFFF}, {-2, 0xFFFF, 0xFFFE}, {-65537, 0xFFFE, 0xFFFF}, {65536, 0x0001, 0x0000},
        {INT32_MIN, 0x8000, 0x0000}, {INT32_MAX, 0x7FFF, 0xFFFF}, {0, 0, 0}, {65535, 0x0000, 0xFFFF},
    };
    for (const Case& c : cases) {
        controller.writes.clear();
        p.Wert = c.value;
        Write();
        EXPECT_EQ(Writes(), (WriteList{{0x0100, c.hi}, {0x0102, c.lo}})) << c.value;
        EXPECT_EQ(Read().number, c.value);
    }
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_F(ValueConversion, longFailures_reportTheParameterOnceAndStop)
{
    ParamRec& p = Define(QStringLiteral("long    "), QStringLiteral("0100"));
    // With the high word refused, the low word must not be asked for. The log then gets two lines,
    // the answer's error from the link and the parameter's name from the conversion.
    controller.SetRecord(0x0102, 1);  // the high word is unknown to the controller
    EXPECT_EQ(Read().outcome, ReadOutcome::Failed);
    EXPECT_EQ(controller.ReadsOf(0x0102), 0);
    EXPECT_EQ(Lines(), (QStringList{"ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: P1"}));

    log.Clear();
    p.Wert = 5;
    Write();
    EXPECT_TRUE(Writes().isEmpty());  // no low word after a failed high word
    EXPECT_EQ(Lines(), (QStringList{"ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: P1"}));

    log.Clear();
    // Now the roles are swapped: the high word succeeds and the low word is refused. The read and
    // the write each report once, hence four lines.
    controller.SetRecord(0x0100, 0);
    controller.RemoveRecord(0x0102);
    EXPECT_EQ(Read().outcome, ReadOutcome::Failed);
    Write();
    EXPECT_EQ(Lines(), (QStringList{"ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: P1",
                                    "ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: P1"}));
}

TEST_F(ValueConversion, intReadAndWrite_useOneSigned16BitRecord)
{
    ParamRec& p = Define(QStringLiteral("int     "), QStringLiteral("0200"));
    controller.SetRecord(0x0200, 0xFFFF);
    EXPECT_EQ(Read().number, -1);
    controller.SetRecord(0x0200, 0x8000);
    EXPECT_EQ(Read().number, -32768);
    // 70000 is 0x11170, so 0x1170 goes out and the leading 1 is lost without a report; -2 goes out
    // as FFFE.
    p.Wert = 70000;  // only the lowest 16 bits go out
    Write();
    p.Wert = -2;
    Write();
    EXPECT_EQ(Writes(), (WriteList{{0x0200, 0x1170}, {0x0200, 0xFFFE}}));
}

// The record 80FF gives 0x80 = 128 at the even address and 0xFF = 255 at the odd one. Bytes are
// unsigned, so neither may come back negative.
TEST_F(ValueConversion, charRead_evenIsUpperByteOddIsLowerByte)
{
    Define(QStringLiteral("char    "), QStringLiteral("0100"));
    controller.SetRecord(0x0100, 0x80FF);
    EXPECT_EQ(Read().number, 128);
    Define(QStringLiteral("char    "), QStringLiteral("0101"));
    controller.SetRecord(0x0101, 0x80FF);
    EXPECT_EQ(Read().number, 255);
}

TEST_F(ValueConversion, charWrite_readsTheRecordAndKeepsTheNeighbourByte)
{
    ParamRec& p = Define(QStringLiteral("char    "), QStringLiteral("0101"));
    controller.SetRecord(0x0101, 0x80FF);
    struct Case { qint32 value; quint16 record; };
    // The low byte of the value replaces the low byte of the record, and the upper 80 stays: 300
    // is 0x12C, of which 2C is kept, giving 802C; -1 gives FF.
    const Case odd[] = {{5, 0x8005}, {300, 0x802C}, {-1, 0x80FF}};
    for (const Case& c : odd) {
        controller.SetRecord(0x0101, 0x80FF);
        controller.writes.clear();
        p.Wert = c.value;
        Write();
        EXPECT_EQ(Writes(), (WriteList{{0x0101, c.record}})) << c.value;
    }
    Define(QStringLiteral("char    "), QStringLiteral("0100"));
    controller.SetRecord(0x0100, 0x4142);
    controller.writes.clear();
    p.Wert = 7;
    Write();
    EXPECT_EQ(Writes(), (WriteList{{0x0100, 0x0742}}));
    // One read precedes the write, since the record can be sent only as a whole: 4142 is fetched,
    // 41 is replaced by 07, and 0742 goes out with its neighbour 42 intact.
    EXPECT_EQ(controller.ReadsOf(0x0100), 1);
}

TEST_F(ValueConversion, charWriteWhoseReadFails_writesNothing)
{
    ParamRec& p = Define(QStringLiteral("char    "), QStringLiteral("0101"));
    // The record never answers, so the neighbour byte stays unknown. Writing anyway would
    // overwrite it with a made-up value, so no write may follow.
    controller.silentRecords << 0x0101;
    p.Wert = 1;
    Write();
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(Lines(), (QStringList{"ERROR: kein Empfang", "Fehler bei: P1"}));
}

TEST_F(ValueConversion, textRead_twoCharactersPerRecordFirstInUpperByte)
{
    Define(QStringLiteral("string05"), QStringLiteral("0110"));  // len 5: two records
    controller.SetRecord(0x0110, 0x4142);
    controller.SetRecord(0x0112, 0x4344);
    controller.SetRecord(0x0114, 0x4546);
    const ReadResult r = Read();
    EXPECT_EQ(r.outcome, ReadOutcome::Text);
    EXPECT_EQ(r.text, QStringLiteral("ABCD"));
    // Five characters divided by two gives two whole records, so the third one, which would hold
    // the odd fifth character, is not even requested.
    EXPECT_EQ(controller.ReadsOf(0x0114), 0);
}

// FFFF stands for a single blank, not two, so the text comes out shorter than its length: "AB",
// one blank and "C " make five characters for a length of 6.
TEST_F(ValueConversion, textRecordFFFF_isOneBlank)
{
    Define(QStringLiteral("string06"), QStringLiteral("0110"));
    controller.SetRecord(0x0110, 0x4142);
    controller.SetRecord(0x0112, 0xFFFF);
    controller.SetRecord(0x0114, 0x4320);
    EXPECT_EQ(Read().text, QStringLiteral("AB C "));
}

// A text that breaks off still has the outcome Text with what was read so far, unlike a long,
// which fails as a whole. The log line is what tells the two apart; its [2] is the record's index
// counted from 0, here address 0114.
TEST_F(ValueConversion, textWhoseThirdRecordFails_keepsTheFourCharactersBefore)
{
    Define(QStringLiteral("string08"), QStringLiteral("0110"));
    controller.SetRecord(0x0110, 0x4142);
    controller.SetRecord(0x0112, 0x4344);
    controller.SetRecord(0x0116, 0x4748);  // 0114 is unknown
    const ReadResult r = Read();
    EXPECT_EQ(r.outcome, ReadOutcome::Text);
    EXPECT_EQ(r.text, QStringLiteral("ABCD"));
    EXPECT_EQ(controller.ReadsOf(0x0116), 0);
    EXPECT_EQ(Lines(), (QStringList{"ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: P1[2]"}));
}

TEST_F(ValueConversion, textWrite_padsToLenAndSendsLen2Records)
{
    ParamRec& p = Define(QStringLiteral("string05"), QStringLiteral("0110"));
    controller.anyRecord = true;
    p.WertStr = QStringLiteral("A");
    Write();
    // "A" is filled up with blanks (20), so old characters in the controller are overwritten:
    // 4120, then 2020. Of the length 5, four characters go out, as two whole records.
    EXPECT_EQ(Writes(), (WriteList{{0x0110, 0x4120}, {0x0112, 0x2020}}));
    controller.writes.clear();
    p.WertStr = QStringLiteral("ABCDEFG");  // longer: only the first characters go out
    Write();
    EXPECT_EQ(Writes(), (WriteList{{0x0110, 0x4142}, {0x0112, 0x4344}}));
    Define(QStringLiteral("string02"), QStringLiteral("0110")).WertStr = QStringLiteral("AB");
    controller.writes.clear();
    Write();
    EXPECT_EQ(Writes(), (WriteList{{0x0110, 0x4142}}));
    EXPECT_TRUE(frontend.messages.isEmpty());
}

// The euro sign shows which code page is used: it is 80 in Windows-1252 and has no place in
// Latin-1. With E4 for ä, C4 for Ä and 78 for x, the records are E4C4 and 8078.
TEST_F(ValueConversion, textWithUmlaut_roundTripsInWindows1252)
{
    ParamRec& p = Define(QStringLiteral("string04"), QStringLiteral("0110"));
    controller.anyRecord = true;
    p.WertStr = QStringLiteral("äÄ€x");
    Write();
    EXPECT_EQ(Writes(), (WriteList{{0x0110, 0xE4C4}, {0x0112, 0x8078}}));
    EXPECT_EQ(Read().text, QStringLiteral("äÄ€x"));
}

// Record 0110 is already written when 0112 is refused, and it stays written; 0114 is not tried
// although the controller knows it. A failed text write is also shown to the user as a message,
// with the record's index.
TEST_F(ValueConversion, textWriteFailure_stopsAndShowsTheRecordIndex)
{
    ParamRec& p = Define(QStringLiteral("string06"), QStringLiteral("0110"));
    controller.SetRecord(0x0110, 0);
    controller.SetRecord(0x0114, 0);  // 0112 is unknown
    p.WertStr = QStringLiteral("ABCDEF");
    Write();
    EXPECT_EQ(Writes(), (WriteList{{0x0110, 0x4142}}));
    EXPECT_EQ(frontend.TakeMessages(), QStringList{"Fehler bei: P1[1]"});
    EXPECT_EQ(Lines(), (QStringList{"ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: P1[1]"}));
}

// Without digits after "string" the length counts as 0: the read gives an empty text and still has
// the outcome Text, and no frame goes out in either direction.
TEST_F(ValueConversion, textWithoutLength_exchangesNothing)
{
    ParamRec& p = Define(QStringLiteral("string  "), QStringLiteral("0110"));
    p.WertStr = QStringLiteral("AB");
    const ReadResult r = Read();
    EXPECT_EQ(r.outcome, ReadOutcome::Text);
    EXPECT_EQ(r.text, QString());
    Write();
    EXPECT_TRUE(port.frames.isEmpty());
}

// Type names are compared with their case, so "LONG" is not "long". An unknown type yields
// Nothing, which differs from Failed in that no line is logged.
TEST_F(ValueConversion, otherTypes_includingUpperCase_areNotExchanged)
{
    for (const QString& typ : {QStringLiteral("LONG    "), QStringLiteral("Int     "), QStringLiteral("float   "),
                               QStringLiteral("        "), QString()}) {
        Define(typ, QStringLiteral("0100")).Wert = 1;
        EXPECT_EQ(Read().outcome, ReadOutcome::Nothing) << typ.toStdString();
        Write();
    }
    EXPECT_TRUE(port.frames.isEmpty());
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_F(ValueConversion, parameterWithoutAddress_isReportedInTwoLines)
{
    Define(QStringLiteral("int     "), QString());
    EXPECT_EQ(Read().outcome, ReadOutcome::NoAddress);
    Write();
    // The first line carries the Ident and the second the Name. Read and write both report the
    // pair, so it is expected twice.
    const QStringList twoLines = {"Warnung: Variabel <P1> nicht bekannt.", "Fehler bei Erster"};
    EXPECT_EQ(Lines(), twoLines + twoLines);
    EXPECT_TRUE(port.frames.isEmpty());
}

TEST_F(ValueConversion, readAnswerOfWrongLength_failsWithOnlyTheParameterLine)
{
    Define(QStringLiteral("int     "), QStringLiteral("0200"));
    controller.SetRecord(0x0200, 1);
    // Five characters where a record has four. The link rejects such an answer without a log line
    // of its own, so the parameter's line is the one trace of the failure.
    controller.dataOverride[0x0200] = QStringLiteral("00001");
    EXPECT_EQ(Read().outcome, ReadOutcome::Failed);
    EXPECT_EQ(Lines(), QStringList{"Fehler bei: P1"});
}

// The value comes back in the result alone. Wert keeps its 17, so a caller that wants the table
// updated has to store the number itself.
TEST_F(ValueConversion, readLeavesTheTableUnchanged)
{
    ParamRec& p = Define(QStringLiteral("int     "), QStringLiteral("0200"));
    p.Wert = 17;
    controller.SetRecord(0x0200, 3);
    EXPECT_EQ(Read().number, 3);
    EXPECT_EQ(p.Wert, 17);
}

// A version without address map takes field 9 of a definition as the address text as it
// stands, so it can be far longer than the 4 or 8 digits of a record address. Whether a char
// sits in the upper or the lower byte comes from that text read as a number; past 15 digits
// such a number is even (a double holds no odd number that large), so the byte is the upper one.
struct LongAddress : ::testing::Test {
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    Timers timers;
    ReportLog log{person, timers};
    FakeSerialPort port;
    FakeController controller{port};
    Link link{*g, timers, log, port};

    void SetUp() override
    {
        port.UseClock(timers);
        g->VersionTab.resize(3);
        g->VersionTab[1].Kennung = QStringLiteral("SL");
        g->VersionIdx = 1;
        (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
        ParamRec& p = g->Param[1];
        p.Ident = QStringLiteral("Stufe");
        p.Typ = QStringLiteral("char    ");
        p.Adr = QStringLiteral("10000000000000001");  // 17 digits; the request names record 0001
        g->ParamCount = 2;
        controller.SetRecord(0x0001, 0x4142);
    }
};

// The text ends in 1, yet the address counts as even: as a double, 10000000000000001 becomes
// 10000000000000000. The char is therefore 41, the upper byte of 4142.
TEST_F(LongAddress, charRead_takesTheUpperByte)
{
    const ReadResult r = ReadParam(link, *g, log, 1);
    ASSERT_EQ(r.outcome, ReadOutcome::Number);
    EXPECT_EQ(r.number, 0x41);
}

// The write must pick the same byte as the read: 41 gives way to 7A, and 42 stays.
TEST_F(LongAddress, charWrite_replacesTheUpperByte_keepsTheLowerOne)
{
    g->Param[1].Wert = 0x7A;
    (void)WriteParam(link, *g, log, person, 1);
    EXPECT_EQ(controller.Record(0x0001), 0x7A42);
}


}  // namespace
}  // namespace kembrix::test
