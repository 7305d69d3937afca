// Version, record reads and writes, and the installation-type number, against a fake controller.

#include "LinkFixture.h"

#include "link/ControllerRequests.h"
#include "support/FakeController.h"

namespace kembrix::test {
namespace {

class ControllerRequests : public LinkFixture {
protected:
    FakeController controller{port};  // Kennung "SL": write S, read L

    QStringList Requests() const
    {
        // Cuts five bytes off the front of a frame and three off its end, which leaves the command
        // letter, the record number and any data, such as "S00201170".
        QStringList texts;
        for (const QByteArray& frame : port.frames)
            texts << QString::fromLatin1(frame.mid(5, frame.size() - 8));
        return texts;
    }
};

TEST(FormatVersion, headThenThreeDigitsPointLastDigit)
{
    struct Case { QString data; QString version; };
    // The first four characters are the head, the rest is a hex number written with at least four
    // digits: 00FF is 255, so 0255 becomes 025.5. A head that already ends in a dash gets no
    // second one. FFFF is 65535, whose fourth digit is left out.
    const Case cases[] = {
        {QStringLiteral("ABCD00FF"), QStringLiteral("ABCD-025.5")},
        {QStringLiteral("AB1-0123"), QStringLiteral("AB1-029.1")},
        {QStringLiteral("ABCDFFFF"), QStringLiteral("ABCD-655.5")},  // five digits: first three, last one
        {QStringLiteral("ABCD2710"), QStringLiteral("ABCD-100.0")},
        {QStringLiteral("ABCD0001"), QStringLiteral("ABCD-000.1")},
        {QStringLiteral("ABCD01"), QStringLiteral("ABCD-000.1")},    // short: fewer digits
        {QStringLiteral("ABCD"), QStringLiteral("ABCD-000.0")},      // nothing left: 0
        {QStringLiteral("AB"), QStringLiteral("AB-000.0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatVersion(c.data), c.version) << c.data.toStdString();
}

// Long addresses are cut to the four digits a request has room for. Shorter ones pass unchanged;
// they are not filled up with zeros.
TEST(RecordNumber, lastFourCharactersOrAll)
{
    EXPECT_EQ(RecordNumber(QStringLiteral("00012345")), QStringLiteral("2345"));
    EXPECT_EQ(RecordNumber(QStringLiteral("0010")), QStringLiteral("0010"));
    EXPECT_EQ(RecordNumber(QStringLiteral("12")), QStringLiteral("12"));
}

// A version request is not repeated, unlike a record read with its three attempts. The error text
// comes back in place of the version, so callers have to look for it there.
TEST_F(ControllerRequests, getVersion_asksOnceAndFormats)
{
    controller.versionData = QStringLiteral("AB1-0123");
    EXPECT_EQ(link.GetVersion(1), QStringLiteral("AB1-029.1"));
    controller.versionSilent = true;
    EXPECT_EQ(link.GetVersion(1), QStringLiteral("ERROR: kein Empfang"));
    EXPECT_EQ(port.frames.size(), 2);  // one attempt each
}

TEST_F(ControllerRequests, readReglerVersion_fallsBackTo19200ThenKeepsIt)
{
    controller.baud = 19200;
    EXPECT_EQ(link.ReadReglerVersion(1), QStringLiteral("ABCD-025.5"));
    QVector<int> bauds;
    for (const auto& o : port.openings)
        bauds << o.settings.baud;
    // request at 9600, the set-up's test opening at 19200, the request at 19200
    EXPECT_EQ(bauds, (QVector<int>{9600, 19200, 19200}));
    // The slot keeps the rate that worked, so later requests start at 19200 without another
    // fall-back; the device kind stays as it was set up.
    EXPECT_EQ(link.Slot(1).LineSettings, QStringLiteral("19200,o,7,1"));
    EXPECT_EQ(link.Slot(1).Kind, 16);
}

TEST_F(ControllerRequests, readReglerVersionWithoutController_endsAt9600WithTheError)
{
    controller.versionSilent = true;
    EXPECT_EQ(link.ReadReglerVersion(1), QStringLiteral("ERROR: kein Empfang"));
    QVector<int> bauds;
    for (const auto& o : port.openings)
        bauds << o.settings.baud;
    // Request at 9600, test opening and request at 19200, then test opening and request back at
    // 9600. Test openings send nothing, which is why five openings go with three frames.
    EXPECT_EQ(bauds, (QVector<int>{9600, 19200, 19200, 9600, 9600}));
    EXPECT_EQ(port.frames.size(), 3);
    EXPECT_EQ(link.Slot(1).LineSettings, QStringLiteral("9600,o,7,1"));
}

// A cancel is final: the baud-rate fall-backs are further requests, and none goes out.
TEST_F(ControllerRequests, readReglerVersionAfterAbbruch_triesNoFallBack)
{
    controller.baud = 19200;
    g.Abbruch = true;
    EXPECT_EQ(link.ReadReglerVersion(1), QStringLiteral("ERROR: kein Empfang"));
    for (const auto& o : port.openings)
        EXPECT_EQ(o.settings.baud, 9600);
    EXPECT_EQ(port.frames.size(), 1);
}

// Both forms of the address lead to the same request, L0010. FFFF is -1 when signed and 65535 when
// unsigned; the latter does not fit a qint16, hence the wider variable.
TEST_F(ControllerRequests, readSignedAndUnsigned_readTheSameRecordDifferently)
{
    controller.SetRecord(0x0010, 0xFFFF);
    qint16 s = 0;
    qint32 u = 0;
    ASSERT_TRUE(link.ReadSigned(1, s, QStringLiteral("0010")));
    ASSERT_TRUE(link.ReadUnsigned(1, u, QStringLiteral("00000010")));
    EXPECT_EQ(s, -1);
    EXPECT_EQ(u, 65535);
    EXPECT_EQ(Requests(), (QStringList{"L0010", "L0010"}));
}

TEST_F(ControllerRequests, failedRead_triesThreeTimesAndReportsOnce)
{
    controller.silentRecords << 0x0010;
    qint16 v = 5;
    EXPECT_FALSE(link.ReadSigned(1, v, QStringLiteral("0010")));
    // A failed read leaves the caller's variable alone, so the 5 survives. The three attempts
    // share one log line.
    EXPECT_EQ(v, 5);
    EXPECT_EQ(port.frames.size(), 3);
    EXPECT_EQ(LogLines(), QStringList{"ERROR: kein Empfang"});
}

// An answer that arrives intact but has the wrong length is not asked for again and not logged.
// Reporting it is up to the caller, who has just the false to go by.
TEST_F(ControllerRequests, readAnswerOfWrongLength_failsSilentlyAfterOneAttempt)
{
    controller.SetRecord(0x0010, 1);
    controller.dataOverride[0x0010] = QStringLiteral("123");
    qint32 v = 0;
    EXPECT_FALSE(link.ReadUnsigned(1, v, QStringLiteral("0010")));
    EXPECT_EQ(port.frames.size(), 1);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(ControllerRequests, errorAnswer_isReportedWithItsCodeText)
{
    controller.SetRecord(0x0011, 1);
    controller.errorRecords[0x0011] = QStringLiteral("07");
    qint16 v = 0;
    EXPECT_FALSE(link.ReadSigned(1, v, QStringLiteral("0011")));
    EXPECT_EQ(LogLines(), QStringList{"ERROR:  Code 07 Falsche Datensatznummer"});
    // An error answer is repeated like silence is: three requests went out, but the log holds one
    // line.
    EXPECT_EQ(controller.requests.size(), 3);
}

TEST_F(ControllerRequests, writeValue_sendsTheFourLowestHexDigits)
{
    controller.anyRecord = true;
    EXPECT_TRUE(link.WriteValue(1, 70000, QStringLiteral("0020")));
    // Checked before 0021 goes out: that byte number names the same record.
    EXPECT_EQ(controller.Record(0x20), 0x1170);
    EXPECT_TRUE(link.WriteValue(1, -1, QStringLiteral("0021")));
    EXPECT_TRUE(link.WriteValue(1, 0x2A, QStringLiteral("00000022")));
    // Numbers are filled up or cut to four hex digits: 0x2A becomes 002A, 70000 (0x11170) becomes
    // 1170 and -1 becomes FFFF. The address 00000022 is cut to 0022 as for reads.
    EXPECT_EQ(Requests(), (QStringList{"S00201170", "S0021FFFF", "S0022002A"}));
}

TEST_F(ControllerRequests, failedWrite_isReportedAfterThreeAttempts)
{
    controller.badChecksumRecords << 0x0020;
    controller.anyRecord = true;
    EXPECT_FALSE(link.WriteValue(1, 1, QStringLiteral("0020")));
    EXPECT_EQ(port.frames.size(), 3);
    EXPECT_EQ(LogLines(), QStringList{"ERROR:  Checksumme Falsch"});
}

TEST_F(ControllerRequests, commandLetters_comeFromTheSelectedVersion)
{
    // The first letter of the Kennung writes and the second reads. The fake controller has to be
    // given the same letters, or it would not know the requests.
    g.VersionTab[2].Kennung = QStringLiteral("WR");
    g.VersionIdx = 2;
    controller.SetCommandLetters(QStringLiteral("WR"));
    controller.SetRecord(0x30, 0x0102);
    qint16 v = 0;
    ASSERT_TRUE(link.ReadSigned(1, v, QStringLiteral("0030")));
    EXPECT_EQ(v, 0x0102);
    EXPECT_TRUE(link.WriteValue(1, 3, QStringLiteral("0030")));
    EXPECT_EQ(Requests(), (QStringList{"R0030", "W00300003"}));
}

// An entry without an address gives 0 and no log line, which keeps it apart from a failed read,
// which gives -1.
TEST_F(ControllerRequests, readAnlagenNummerWithoutAddress_isZeroAndSendsNothing)
{
    g.Param[0].Adr.clear();
    EXPECT_EQ(link.ReadAnlagenNummer(), 0);
    (void)link.WriteAnlagenNummer();
    EXPECT_TRUE(port.frames.isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(ControllerRequests, anlagenNummer_readAndWrittenAtTheEntrysAddress)
{
    g.Param[0].Adr = QStringLiteral("0100");
    g.Param[0].Ident = QStringLiteral("ANL");
    controller.SetRecord(0x0100, 3);
    EXPECT_EQ(link.ReadAnlagenNummer(), 3);
    // The number to write is taken from Wert of entry 0, so it has to be set before the call; the
    // read hands its number back as the return value.
    g.Param[0].Wert = 5;
    (void)link.WriteAnlagenNummer();
    EXPECT_EQ(controller.Record(0x0100), 5);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(ControllerRequests, anlagenNummerFailures_areReportedWithTheIdent)
{
    g.Param[0].Adr = QStringLiteral("0100");
    g.Param[0].Ident = QStringLiteral("ANL");
    controller.silentRecords << 0x0100;
    EXPECT_EQ(link.ReadAnlagenNummer(), -1);
    (void)link.WriteAnlagenNummer();
    // Read and write each leave two lines, first the link's error and then the Ident of the entry.
    EXPECT_EQ(LogLines(), (QStringList{"ERROR: kein Empfang", "Fehler bei: ANL", "ERROR: kein Empfang",
                                       "Fehler bei: ANL"}));
}

// A record answer of four characters that are not all hexadecimal digits passes the length
// check; characters that are no digit count as 0, and both readings take the four digits as
// one 16-bit record (a non-digit at the front must not push the signed reading out of range).
struct RecordText {
    QByteArray data;
    qint16 signedValue;
    qint32 unsignedValue;
};

class ReadRecordText : public LinkFixture, public ::testing::WithParamInterface<RecordText> {};

TEST_P(ReadRecordText, readsWithinThe16BitRecord_signedAndUnsignedAgree)
{
    const RecordText c = GetParam();
    qint16 s = 0;
    // Starts at a value that no unsigned reading can give, so the 0 expected for ZZZZ must really
    // have been stored by the read.
    qint32 u = -1;
    // The answers are queued by hand, one per request, because the text has to reach the link
    // exactly as given, with its non-hex characters.
    port.QueueReply(AnswerBytes(c.data));
    ASSERT_TRUE(link.ReadSigned(1, s, QStringLiteral("0100")));
    port.QueueReply(AnswerBytes(c.data));
    ASSERT_TRUE(link.ReadUnsigned(1, u, QStringLiteral("0100")));
    EXPECT_EQ(s, c.signedValue);
    EXPECT_EQ(u, c.unsignedValue);
    // Both readings must hold the same 16 bits: -28672 and 36864 are both 9000.
    EXPECT_EQ(static_cast<quint16>(s), static_cast<quint16>(u));
}

// V(FF counts as 00FF = 255, and 9ZZZ as 9000, which is 36864 unsigned and 36864 - 65536 = -28672
// signed. A non-digit keeps its place as a 0, so the digits around it do not move up.
INSTANTIATE_TEST_SUITE_P(NonHexCharacters, ReadRecordText,
                         ::testing::Values(RecordText{"V(FF", 255, 255},
                                           RecordText{"ZZZZ", 0, 0},
                                           RecordText{"Z000", 0, 0},
                                           RecordText{"9ZZZ", -28672, 36864},
                                           RecordText{"FFFF", -1, 65535},  // proper records
                                           RecordText{"8000", -32768, 32768}));


}  // namespace
}  // namespace kembrix::test
