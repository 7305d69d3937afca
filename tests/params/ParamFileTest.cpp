// The parameter file as bytes: the record layout and its header, the old layout and where its
// mark stands, short and garbage files, Windows-1252 text both ways.

#include "core/Cp1252.h"
#include "core/Globals.h"
#include "params/ParamFile.h"
#include "support/ParamFileImage.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

using namespace kembrix;
using kembrix::test::OneEntry;

namespace {
// Builds a table whose entries can be told apart by index: entry i gets the value i * 1000 - 77,
// so entry 0 holds -77, entry 1 holds 923 and entry 3 holds 2923. Tests use these numbers later as
// proof that an entry was left alone. Both type names are eight characters long, the full width of
// the type field, so they come back from a file unchanged.
std::unique_ptr<Globals> TableOf(int count)
{
    auto g = std::make_unique<Globals>();
    g->ParamCount = count;
    for (int i = 0; i < count; ++i) {
        ParamRec& p = g->Param[i];
        p.Ident = QStringLiteral("Ident_%1").arg(i);
        p.Wert = i * 1000 - 77;
        p.WertStr = QStringLiteral("T%1").arg(i);
        p.Typ = i % 2 ? QStringLiteral("int     ") : QStringLiteral("string08");
    }
    // Loading skips unchecked entries, so everything starts checked and a test clears the marks it
    // is about.
    g->NodeChecked.fill(true);
    return g;
}

// Parses bytes in memory through the same QIODevice entry point a file would use. setData has to
// come before open, because QBuffer ignores new data while it is open.
ParamFileData Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadParamFileData(&buffer);
}

// One 52-byte record of the earlier layout, field by field.
QByteArray OldRecord(qint32 value, const QByteArray& text, const QByteArray& key, const QByteArray& type)
{
    // The four bytes must exist before the value is written, since qToLittleEndian stores into
    // memory that is already there. The fields add up to 4 + 20 + 20 + 8 = 52 bytes, and
    // leftJustified with truncation keeps that sum when an argument is too long.
    QByteArray r(4, '\0');
    qToLittleEndian(value, r.data());          // value
    r += text.leftJustified(20, ' ', true);    // text
    r += key.leftJustified(20, ' ', true);     // key, at most 20 characters
    r += type.leftJustified(8, ' ', true);     // type
    return r;
}
}  // namespace

// Pins the written format byte by byte: 4 bytes value, 20 text, 30 key, 8 type, 62 in all. The
// header is a record of the same size, so entry i starts at (i + 1) * 62 and entry 1 at byte 124.
TEST(ParamFile, encode_headerThenOneRecordPerEntry)
{
    auto g = TableOf(3);
    g->Param[1].WertStr = QStringLiteral("Größe");
    const QByteArray image = EncodeParamFile(*g, "V-1.0");
    ASSERT_EQ(image.size(), 4 * ParamFileRecordSize);
    EXPECT_EQ(qFromLittleEndian<qint32>(image.constData()), 3);       // header value: ParamCount
    // The unused header fields hold zero bytes, whereas text and key fields are padded with
    // blanks.
    EXPECT_EQ(image.mid(4, 20), QByteArray(20, '\0'));                // header text
    EXPECT_EQ(image.mid(24, 30), QByteArray("V-1.0").leftJustified(30, ' '));
    EXPECT_EQ(image.mid(54, 8), QByteArray(8, '\0'));                 // header type
    const QByteArray entry1 = image.mid(2 * ParamFileRecordSize, ParamFileRecordSize);
    EXPECT_EQ(qFromLittleEndian<qint32>(entry1.constData()), 923);
    // One byte per character in Windows-1252. The literal is split before the e because a hex
    // escape would otherwise swallow it as a further digit.
    EXPECT_EQ(entry1.mid(4, 20), QByteArray("Gr\xF6\xDF" "e").leftJustified(20, ' '));
    EXPECT_EQ(entry1.mid(24, 30), QByteArray("Ident_1").leftJustified(30, ' '));
    EXPECT_EQ(entry1.mid(54, 8), QByteArray("int     "));
}

// Sends a table through encode, read and apply, with one entry for each way a value can be changed
// or held back: 3 is unchecked, 5 has a text of 25 characters, 7 an identifier of 35.
TEST(ParamFile, roundTripOf300Entries_restoresCheckedEntriesOnly)
{
    auto source = TableOf(300);
    source->Param[5].WertStr = QString(25, QLatin1Char('x'));
    source->Param[7].Ident = QString(35, QLatin1Char('i'));
    const ParamFileData data = Read(EncodeParamFile(*source, "V-1.0"));
    ASSERT_TRUE(data.error.isEmpty());
    EXPECT_FALSE(data.oldLayout);
    EXPECT_EQ(data.version, "V-1.0");
    ASSERT_EQ(data.records.size(), 300);

    // The target has the same identifiers but different contents, so a value equal to the source
    // can only have come from the file.
    auto target = TableOf(300);
    target->Param[7].Ident = QString(35, QLatin1Char('i'));
    for (int i = 0; i < 300; ++i) {
        target->Param[i].Wert = -1;
        target->Param[i].WertStr = "alt";
        target->Param[i].Typ = "alt     ";
    }
    target->NodeChecked[3] = false;
    (void)ApplyParamRecords(*target, data);

    for (int i = 0; i < 300; ++i) {
        const ParamRec& p = target->Param[i];
        if (i == 3 || i == 7) {  // unchecked, or an identifier cut to 30 that matches nothing
            EXPECT_EQ(p.Wert, -1) << i;
            EXPECT_EQ(p.WertStr, "alt") << i;
            continue;
        }
        EXPECT_EQ(p.Wert, source->Param[i].Wert) << i;
        EXPECT_EQ(p.Typ, source->Param[i].Typ) << i;
        // Texts come back with their padding: "T4" returns as those two characters and 18 blanks.
        // Entry 5 is cut to 20 characters and compared after the loop.
        if (i != 5) {
            EXPECT_EQ(p.WertStr, source->Param[i].WertStr.leftJustified(20, QLatin1Char(' '))) << i;
        }
    }
    EXPECT_EQ(target->Param[5].WertStr, QString(20, QLatin1Char('x')));
    EXPECT_TRUE(target->NodeChecked[4]);
    EXPECT_FALSE(target->NodeChecked[3]);
}

// A record goes to the first entry with its identifier, and the search ends there. If that entry
// is unchecked, the record is dropped and not passed on to a later entry of the same name.
TEST(ParamFile, keyOfTwoEntries_appliesToTheFirstOnly)
{
    auto source = TableOf(2);
    source->Param[1].Ident = "Doppelt";
    source->Param[1].Wert = 55;
    const ParamFileData data = Read(EncodeParamFile(*source, "V"));

    auto target = TableOf(4);
    target->Param[1].Ident = "Doppelt";
    target->Param[3].Ident = "Doppelt";
    // Keys arrive padded from the file, so trailing blanks must not count in the comparison.
    EXPECT_EQ(FindParamByKey(*target, "Doppelt   ", false), 1);
    (void)ApplyParamRecords(*target, data);
    EXPECT_EQ(target->Param[1].Wert, 55);
    EXPECT_EQ(target->Param[3].Wert, 2923);

    auto unchecked = TableOf(4);
    unchecked->Param[1].Ident = "Doppelt";
    unchecked->Param[3].Ident = "Doppelt";
    unchecked->NodeChecked[1] = false;
    (void)ApplyParamRecords(*unchecked, data);
    EXPECT_EQ(unchecked->Param[1].Wert, 923);
    EXPECT_EQ(unchecked->Param[3].Wert, 2923);  // not the second one either
}

// Old files hold at most 20 characters of a key, so "Ein_sehr_langer_Beze" has to find the
// 26-character identifier it was cut from. Reading pads old keys to 30, which gives both layouts
// the same record form; the oldLayout flag then tells the apply step which matching rule to use.
TEST(ParamFile, oldLayout_20CharacterKeysReachLongerIdents)
{
    const QByteArray longIdent("Ein_sehr_langer_Bezeichner");  // 26 characters
    QByteArray file = OldRecord(2, QByteArray(20, '\0'), "V-ALT", QByteArray(8, '\0'));
    file += OldRecord(41, "abc", longIdent.left(20), "int");
    file += OldRecord(42, "", "Kurz", "long");
    const ParamFileData data = Read(file);
    ASSERT_TRUE(data.error.isEmpty()) << data.error.toStdString();
    EXPECT_TRUE(data.oldLayout);
    EXPECT_EQ(data.version, "V-ALT");
    EXPECT_EQ(data.headerKey, QByteArray("V-ALT").leftJustified(30, ' '));
    ASSERT_EQ(data.records.size(), 2);
    EXPECT_EQ(data.records[0].key.size(), 30);

    auto g = TableOf(3);
    g->Param[1].Ident = QString::fromLatin1(longIdent);
    g->Param[2].Ident = "Kurz";
    (void)ApplyParamRecords(*g, data);
    EXPECT_EQ(g->Param[1].Wert, 41);
    EXPECT_EQ(g->Param[1].WertStr, QString("abc").leftJustified(20, QLatin1Char(' ')));
    EXPECT_EQ(g->Param[1].Typ, "int     ");
    EXPECT_EQ(g->Param[2].Wert, 42);

    // In the new layout the same 20-character key matches only that exact identifier.
    auto source = TableOf(2);
    source->Param[1].Ident = QString::fromLatin1(longIdent.left(20));
    source->Param[1].Wert = 77;
    auto target = TableOf(3);
    target->Param[1].Ident = QString::fromLatin1(longIdent);
    (void)ApplyParamRecords(*target, Read(EncodeParamFile(*source, "V")));
    EXPECT_EQ(target->Param[1].Wert, 923);
}

// A damaged tail is reported in error, yet the whole records before it stay usable, so callers
// must look at both.
TEST(ParamFile, truncatedFiles_keepTheCompleteRecords)
{
    auto g = TableOf(5);
    const QByteArray image = EncodeParamFile(*g, "V-1.0");

    // Six records make 372 bytes; 362 are left, which is the header, four whole entries and a
    // piece of the fifth.
    const ParamFileData cut = Read(image.left(image.size() - 10));
    EXPECT_FALSE(cut.error.isEmpty());
    EXPECT_EQ(cut.version, "V-1.0");
    EXPECT_EQ(cut.records.size(), 4);

    const ParamFileData headerOnly = Read(image.left(ParamFileRecordSize));
    EXPECT_TRUE(headerOnly.error.isEmpty());
    EXPECT_TRUE(headerOnly.records.isEmpty());

    // The first three sizes are below even the 52-byte header. At 60 bytes the mark at byte 53 is
    // present and says new layout, but that header needs 62.
    for (int size : {0, 10, 51, 60}) {
        const ParamFileData tooShort = Read(image.left(size));
        EXPECT_FALSE(tooShort.error.isEmpty()) << size;
        EXPECT_TRUE(tooShort.headerKey.isEmpty()) << size;
        EXPECT_TRUE(tooShort.records.isEmpty()) << size;
    }
}

// The name fills the key up to byte 53, where a blank marks the new layout, so the writer's own
// file is taken for an old one.
TEST(ParamFile, versionNameOf30Characters_makesTheFileReadAsOldLayout)
{
    auto g = TableOf(2);
    const ParamFileData data = Read(EncodeParamFile(*g, QString(30, QLatin1Char('V'))));
    EXPECT_TRUE(data.oldLayout);
}

// An empty string means success. Going from 301 records to 4 shows that no tail of the longer file
// survives.
TEST(ParamFile, write_replacesTheFile_aSmallerTableLeavesOnlyItsRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.lpf");
    const QByteArray large = EncodeParamFile(*TableOf(300), "V");
    const QByteArray small = EncodeParamFile(*TableOf(3), "V");
    EXPECT_EQ(WriteParamFile(path, large), "");
    EXPECT_EQ(test::ReadBytes(path), large);
    EXPECT_EQ(WriteParamFile(path, small), "");
    EXPECT_EQ(test::ReadBytes(path), small);
    EXPECT_FALSE(WriteParamFile(dir.filePath("missing/set.lpf"), small).isEmpty());
}

// With the flag set, a 20-character key also matches longer identifiers that begin with it, and
// table order decides: entry 1 wins although entry 2 matches exactly. Without the flag only the
// exact identifier counts.
TEST(ParamFile, findParamByKey_takesTheFirstEntryByEitherRule)
{
    auto g = TableOf(4);
    g->Param[1].Ident = "ABCDEFGHIJKLMNOPQRST_lang";  // 25 characters
    g->Param[2].Ident = "ABCDEFGHIJKLMNOPQRST";       // exactly the 20-character key
    g->Param[3].Ident = "ABCDEFGHIJKLMNOPQRST_noch";
    const QString key = "ABCDEFGHIJKLMNOPQRST          ";  // as read: padded to 30
    EXPECT_EQ(FindParamByKey(*g, key, true), 1);
    EXPECT_EQ(FindParamByKey(*g, key, false), 2);
    EXPECT_EQ(FindParamByKey(*g, "Unbekannt", true), -1);

    // The same order when a whole old file is applied.
    const QByteArray file = OldRecord(4, "", "V", "") + OldRecord(5, "", "ABCDEFGHIJKLMNOPQRST", "int");
    (void)ApplyParamRecords(*g, Read(file));
    EXPECT_EQ(g->Param[1].Wert, 5);
    EXPECT_EQ(g->Param[2].Wert, 1923);
    EXPECT_EQ(g->Param[3].Wert, 2923);
}

// The 627 bytes divide evenly in neither layout: 52 leaves 3 over and 62 leaves 7, so an error is
// expected either way. One whole record is taken off the count for the header.
TEST(ParamFile, binaryGarbage_isReadAsWholeRecordsWithoutCrashing)
{
    QByteArray garbage;
    for (int i = 0; i < 10 * ParamFileRecordSize + 7; ++i)
        garbage.append(static_cast<char>((i * 37 + 5) % 256));
    const ParamFileData data = Read(garbage);
    const int size = data.oldLayout ? ParamFileRecordOldSize : ParamFileRecordSize;
    EXPECT_EQ(data.records.size(), garbage.size() / size - 1);
    EXPECT_EQ(data.error.isEmpty(), garbage.size() % size == 0);
    auto g = TableOf(10);
    (void)ApplyParamRecords(*g, data);  // keys of garbage match nothing here
    EXPECT_EQ(g->Param[1].Wert, 923);
}

TEST(ParamFileLayout, markIsTheLastByteOfTheHeadersKey)
{
    struct Case {
        int versionLength;
        bool oldLayout;
    };
    // The key runs from byte 24 to byte 53: a 29-character name leaves its last byte blank.
    const Case cases[] = {{9, false}, {29, false}, {30, true}};
    for (const Case& c : cases) {
        auto g = OneEntry(QStringLiteral("Id"), QStringLiteral("x"));
        const QString version(c.versionLength, QLatin1Char('V'));
        const ParamFileData data = Read(EncodeParamFile(*g, version));
        EXPECT_EQ(data.oldLayout, c.oldLayout) << c.versionLength;
        // In the old-layout case the 62-byte records are cut at 52-byte steps, so their fields no
        // longer line up and nothing more is compared.
        if (!c.oldLayout) {
            EXPECT_EQ(data.error.toStdString(), "") << c.versionLength;
            EXPECT_EQ(data.version, version);
            ASSERT_EQ(data.records.size(), 2) << c.versionLength;
            EXPECT_EQ(data.records[1].key.trimmed(), QByteArray("Id"));
        }
    }
}

// The layout is decided by byte 53, so a file that ends before it falls back to the old one. The
// header's value 1 is not held against the absent entry: error stays empty.
TEST(ParamFileLayout, fileTooShortForTheMark_isReadAsTheOldLayout)
{
    // A header of the old layout and nothing else: 52 bytes.
    QByteArray header(4, '\0');
    qToLittleEndian<qint32>(1, header.data());
    header += QByteArray(20, '\0') + QByteArray("TST-001.0").leftJustified(20, ' ') + QByteArray(8, '\0');
    ASSERT_EQ(header.size(), 52);
    ParamFileData data = Read(header);
    EXPECT_TRUE(data.oldLayout);
    EXPECT_EQ(data.error.toStdString(), "");
    EXPECT_EQ(data.version, QStringLiteral("TST-001.0"));
    EXPECT_TRUE(data.records.isEmpty());

    data = Read(header + 'x');  // 53 bytes: still no byte 53
    EXPECT_TRUE(data.oldLayout);
    EXPECT_EQ(data.version, QStringLiteral("TST-001.0"));
}

// The euro sign, the quotation marks and the dash lie in 0x80 to 0x9F, where Windows-1252 differs
// from Latin-1, so a Latin-1 conversion would fail here.
TEST(ParamFileText, windows1252_bothWays)
{
    const QString text = QStringLiteral("€ „Nord“ – 5°");
    const QString ident = QStringLiteral("Preis–Tag");
    auto g = OneEntry(ident, text);
    const QByteArray image = EncodeParamFile(*g, QStringLiteral("V€"));
    const int entry1 = 2 * ParamFileRecordSize;  // header, entry 0, then entry 1
    EXPECT_EQ(image.mid(24, 3), QByteArray("V\x80 "));
    EXPECT_EQ(image.mid(entry1 + 4, 20), QByteArray("\x80 \x84Nord\x93 \x96 5\xB0").leftJustified(20, ' '));
    EXPECT_EQ(image.mid(entry1 + 24, 10), QByteArray("Preis\x96Tag "));

    // Read back into a table whose entry has that identifier: key and text are matched and kept.
    g->Param[1].WertStr.clear();
    // The text was cleared first, so the match below shows that the key with its dash was found
    // and the text came from the file.
    const ParamFileData data = Read(image);
    EXPECT_EQ(data.version, QStringLiteral("V€"));
    (void)ApplyParamRecords(*g, data);
    EXPECT_EQ(g->Param[1].WertStr, text.leftJustified(20, QLatin1Char(' ')));
}
