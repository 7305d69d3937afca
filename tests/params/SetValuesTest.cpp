// Values in display units as the person reads and types them, and the semicolon text of a
// spreadsheet.

#include "params/Csv.h"
#include "params/ParamValues.h"

#include <gtest/gtest.h>

namespace kembrix {
namespace {

// Checks that ParseDisplayNumber and DisplayNumber undo each other, that ChangedFromDefault
// compares a value with its default, and that text built by CsvLine and CsvBytes survives
// ParseCsv. Numeric supplies the records whose decimals and scaling the number tests vary. The
// tests share no state. A refused number comes back as an empty optional with a reason, a refused
// CSV text as a table with an error and its line.
ParamRec Numeric(int nachKomma, int skala)
{
    ParamRec p;
    p.Typ = QStringLiteral("int     ");
    p.NachKomma = qint16(nachKomma);
    p.Skala = qint16(skala);
    return p;
}

TEST(DisplayNumber, parsesWhatItShows_withFullStopOrComma)
{
    struct Case {
        const char* text;
        int nachKomma, skala;
        std::optional<qint32> scaled;
    };
    // The scaled value is the number times ten to the power of nachKomma plus skala: "1.4" with 1
    // and 1 gives 140. A digit too many is refused, not rounded, so "21.55" with one decimal gives
    // no value.
    const Case cases[] = {
        {"21.5", 1, 0, 215},     {"21,5", 1, 0, 215},   {" 21.5 ", 1, 0, 215},
        {"-0.5", 1, 0, -5},      {"21", 1, 0, 210},     {"12.34", 2, 0, 1234},
        {"1.4", 1, 1, 140},      {"7", 0, 2, 700},      {"+3", 0, 0, 3},
        {"21.55", 1, 0, {}},     {"abc", 1, 0, {}},     {"", 0, 0, {}},
        {"1e3", 0, 0, {}},       {"2147483648", 0, 0, {}}, {"-2147483648", 0, 0, qint32(-2147483647 - 1)},
        {"21.", 1, 0, 210},      {".5", 1, 0, {}},
    };
    for (const Case& c : cases) {
        QString why;
        const ParamRec p = Numeric(c.nachKomma, c.skala);
        EXPECT_EQ(ParseDisplayNumber(QString::fromUtf8(c.text), p, why), c.scaled) << c.text;
        // A reason must be given exactly when there is no value.
        EXPECT_EQ(why.isEmpty(), c.scaled.has_value()) << c.text;
        if (c.scaled) {
            EXPECT_EQ(ParseDisplayNumber(DisplayNumber(*c.scaled, p), p, why), c.scaled) << c.text;
        }
    }
}

TEST(ChangedFromDefault, textsIgnoreTheirPaddingButNotOtherBlanks)
{
    ParamRec t;
    t.Typ = QStringLiteral("string08");
    t.StdStr = QStringLiteral("Kessel");
    t.WertStr = QStringLiteral("Kessel              ");  // as a file pads it
    EXPECT_FALSE(ChangedFromDefault(t));
    t.WertStr = QStringLiteral(" Kessel");
    EXPECT_TRUE(ChangedFromDefault(t));
    ParamRec n = Numeric(1, 0);
    n.Std = 450;
    n.Wert = 450;
    EXPECT_FALSE(ChangedFromDefault(n));
    n.Wert = 451;
    EXPECT_TRUE(ChangedFromDefault(n));
}

TEST(Csv, quotesWhatNeedsIt_andReadsItBackWithLineNumbers)
{
    const QStringList fields = {"a;b", "say \"hi\"", "two\r\nlines", "plain", ""};
    const QByteArray bytes = CsvBytes(CsvLine(fields) + CsvLine({"next"}));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Only fields with a semicolon, quote or line break are quoted, and inner quotes are doubled.
    // The empty last field leaves nothing after its semicolon.
    EXPECT_TRUE(bytes.contains("\"a;b\";\"say \"\"hi\"\"\";\"two\r\nlines\";plain;\r\n"));
    const CsvTable table = ParseCsv(bytes);
    ASSERT_TRUE(table.error.isEmpty());
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[0].fields, fields);
    EXPECT_EQ(table.rows[0].line, 1);
    EXPECT_EQ(table.rows[1].line, 3);  // the quoted line break counts
}

TEST(Csv, emptyLinesGiveNoRow_anUnclosedQuoteIsAnError)
{
    CsvTable table = ParseCsv("x;y\n\n\nz\n");
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[1].line, 4);
    table = ParseCsv("ok\n\"open;end\n");
    EXPECT_FALSE(table.error.isEmpty());
    // The line reported is the one where the quote opens, not the end of the text.
    EXPECT_EQ(table.errorLine, 2);
    EXPECT_FALSE(ParseCsv("\xFF\xFE").error.isEmpty());
}

TEST(Csv, bytesThatAreNoUtf8_areNamedByTheirLine)
{
    const struct Case {
        QByteArray bytes;
        int line;
    } cases[] = {
        {"\xFF\xFE", 1},
        {"Ident;Wert\nHK1;caf\xE9\n", 2},
        // A character cut short at the end of the last line; the byte-order mark is no line.
        {"\xEF\xBB\xBF" "a\nb\n\nc\xC3", 4},
        {"Ident;Wert\r\nHK1;\"\xC3\xA9\"\r\nHK2;\x80\r\n", 3},
    };
    for (const Case& c : cases) {
        const CsvTable table = ParseCsv(c.bytes);
        // Shown as hex on failure, since these bytes are not readable text.
        EXPECT_EQ(table.error, "kein gültiger UTF-8-Text") << c.bytes.toHex().toStdString();
        EXPECT_EQ(table.errorLine, c.line) << c.bytes.toHex().toStdString();
    }
}

}  // namespace
}  // namespace kembrix
