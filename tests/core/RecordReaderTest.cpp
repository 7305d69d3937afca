/*
 * Checks how RecordReader cuts the bytes of a device into records and how it tells the end from an
 * error. Next returns false in both situations, so a caller has to ask HasError after its loop, as
 * AllRecords does. NextRequired is for places where a record must follow and makes its absence an
 * error.
 */
#include "core/RecordReader.h"

#include <QBuffer>
#include <QStringList>
#include <gtest/gtest.h>

using namespace kembrix;

namespace {
QStringList AllRecords(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(&buffer);
    QStringList records;
    QString record;
    while (reader.Next(record))
        records << record;
    EXPECT_FALSE(reader.HasError()) << reader.ErrorString().toStdString();
    return records;
}
}  // namespace

TEST(RecordReader, splitsAtLineBreaksAndCommas)
{
    struct Case { QByteArray bytes; QStringList records; };
    // A break ends a record and does not start another one: "\r\n" alone is one empty record, and
    // a break after "b" adds none. In "a,\r\nb" the comma ends "a" and the break ends an empty
    // record.
    const Case cases[] = {
        {"h\r\na\r\nb\r\n", {"h", "a", "b"}},
        {"h\na\nb", {"h", "a", "b"}},                       // LF only, no final break
        {"h\ra\rb\r", {"h", "a", "b"}},                     // CR only
        {"a,b,c\r\nd", {"a", "b", "c", "d"}},
        {"   a  b\r\n\t x", {"a  b", "\t x"}},               // only blanks are skipped
        {"a  \r\n", {"a  "}},                               // trailing blanks stay
        {"\"a, b\"  ,c\r\n", {"a, b", "c"}},                 // text after the closing quote dropped
        {"\"a\r\nb\"\r\nc", {"a\r\nb", "c"}},               // a quoted record spans the line break
        {"  \"x\"", {"x"}},
        {"\"open", {"open"}},                               // an unclosed quote runs to the end
        {"a\r\n\r\nb", {"a", "", "b"}},                     // an empty line is an empty record
        {"a,\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"Gr\xF6\xDF" "e  \xB0" "C", {QStringLiteral("Größe  °C")}},  // Windows-1252
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllRecords(c.bytes), c.records) << c.bytes.toStdString();
}

TEST(RecordReader, longRecordAndBinaryData_areReadWhole)
{
    const QByteArray longRecord(5000, 'x');
    EXPECT_EQ(AllRecords("h\r\n" + longRecord + "\r\nz"), QStringList({"h", QString(longRecord), "z"}));

    QByteArray garbage;
    // As 73 is odd, each run of 256 steps yields every byte value once, starting 11, 84, 157.
    // Quotes, commas, breaks and zero bytes all occur, and reading must still finish without an
    // error.
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 73 + 11) % 256));
    const QStringList records = AllRecords(garbage);
    EXPECT_FALSE(records.isEmpty());
}

TEST(RecordReader, nextRequiredAtTheEnd_isTheReadPastEndError)
{
    QBuffer buffer;
    buffer.setData("only\r\n");
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(&buffer);
    QString record;
    ASSERT_TRUE(reader.NextRequired(record));
    EXPECT_EQ(record, "only");
    // Standing at the end is no error yet; only asking for one more record makes it one.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.HasError());
    EXPECT_FALSE(reader.NextRequired(record));
    EXPECT_TRUE(reader.HasError());
    EXPECT_EQ(reader.ErrorString(), "Einlesen hinter Dateiende");
}

TEST(RecordReader, closedDevice_isAnErrorWithoutRecords)
{
    // The buffer is not opened, so the error is there before the first read.
    QBuffer buffer;
    RecordReader reader(&buffer);
    QString record;
    EXPECT_TRUE(reader.HasError());
    EXPECT_FALSE(reader.Next(record));
}
