// Faults found by fuzzing the answer check, kept as cases.

#include "LinkFixture.h"

namespace kembrix::test {
namespace {

// A record answer of four characters that are not all hexadecimal digits passes the length
// check; characters that are no digit count as 0 but, at the front, still mark the number
// negative, so the signed reading could leave the 16-bit range (undefined behaviour when it
// was narrowed). Both readings now take the four digits as one 16-bit record.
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
    qint32 u = -1;
    port.QueueReply(AnswerBytes(c.data));
    ASSERT_TRUE(link.ReadSigned(1, s, QStringLiteral("0100")));
    port.QueueReply(AnswerBytes(c.data));
    ASSERT_TRUE(link.ReadUnsigned(1, u, QStringLiteral("0100")));
    EXPECT_EQ(s, c.signedValue);
    EXPECT_EQ(u, c.unsignedValue);
    EXPECT_EQ(static_cast<quint16>(s), static_cast<quint16>(u));
}

INSTANTIATE_TEST_SUITE_P(FuzzFindings, ReadRecordText,
                         ::testing::Values(RecordText{"V(FF", 255, 255},   // found: read as -65281
                                           RecordText{"ZZZZ", 0, 0},       // the lowest: -65536
                                           RecordText{"Z000", 0, 0},
                                           RecordText{"9ZZZ", -28672, 36864},
                                           RecordText{"FFFF", -1, 65535},  // a proper record still reads as before
                                           RecordText{"8000", -32768, 32768}));

}  // namespace
}  // namespace kembrix::test
