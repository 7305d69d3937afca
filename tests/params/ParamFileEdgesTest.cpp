// Edges of the parameter file that single slips would pass: where the layout mark stands,
// short files, Windows-1252 text both ways, the installation-type entry and exact version names.

#include "core/Core.h"
#include "params/ParamFile.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Checks the file format at its byte limits, mostly without a file: a small table is encoded into
// an image, the image is read back through a buffer, and layout, version and records are compared.
// Only the tests on the FileEdges fixture go through the commands and a real file, because they
// depend on the selected version and the check boxes.
ParamFileData Read(const QByteArray& bytes)
{
    QBuffer buffer;
    // The data has to be set before opening, since QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadParamFileData(&buffer);
}

// Builds a table of two entries: entry 0 keeps its defaults and entry 1 carries the given
// identifier and text. All check boxes are set, because an unchecked entry would be skipped when
// records are applied.
std::unique_ptr<Globals> OneEntry(const QString& ident, const QString& text)
{
    auto g = std::make_unique<Globals>();
    g->ParamCount = 2;
    g->Param[1].Ident = ident;
    g->Param[1].WertStr = text;
    g->Param[1].Typ = QStringLiteral("string08");
    g->NodeChecked.fill(true);
    return g;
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
        // With 30 characters the name itself fills byte 53 and is taken for the old layout, so the
        // other fields no longer describe what was written.
        if (!c.oldLayout) {
            EXPECT_EQ(data.error.toStdString(), "") << c.versionLength;
            EXPECT_EQ(data.version, version);
            // The header is not among the records: entry 0 and entry 1 make two.
            ASSERT_EQ(data.records.size(), 2) << c.versionLength;
            EXPECT_EQ(data.records[1].key.trimmed(), QByteArray("Id"));
        }
    }
}

TEST(ParamFileLayout, fileTooShortForTheMark_isReadAsTheOldLayout)
{
    // A header of the old layout and nothing else: 52 bytes.
    QByteArray header(4, '\0');
    qToLittleEndian<qint32>(1, header.data());
    // The old key field has 20 bytes instead of 30: 4 + 20 + 20 + 8 = 52.
    header += QByteArray(20, '\0') + QByteArray("TST-001.0").leftJustified(20, ' ') + QByteArray(8, '\0');
    ASSERT_EQ(header.size(), 52);
    ParamFileData data = Read(header);
    EXPECT_TRUE(data.oldLayout);
    EXPECT_EQ(data.error.toStdString(), "");
    EXPECT_EQ(data.version, QStringLiteral("TST-001.0"));
    // The header announces one record but none follows; that gives an empty list and no error.
    EXPECT_TRUE(data.records.isEmpty());

    data = Read(header + 'x');  // 53 bytes: still no byte 53
    EXPECT_TRUE(data.oldLayout);
    EXPECT_EQ(data.version, QStringLiteral("TST-001.0"));
}

TEST(ParamFileText, windows1252_bothWays)
{
    const QString text = QStringLiteral("€ „Nord“ – 5°");
    const QString ident = QStringLiteral("Preis–Tag");
    auto g = OneEntry(ident, text);
    const QByteArray image = EncodeParamFile(*g, QStringLiteral("V€"));
    // 2 * 62 = 124, so the text of entry 1 starts at byte 128 and its key at byte 148.
    const int entry1 = 2 * ParamFileRecordSize;  // header, entry 0, then entry 1
    EXPECT_EQ(image.mid(24, 3), QByteArray("V\x80 "));
    // One byte per character: the text takes 13 of the 20 bytes. In UTF-8 it would need 22 and no
    // longer fit.
    EXPECT_EQ(image.mid(entry1 + 4, 20), QByteArray("\x80 \x84Nord\x93 \x96 5\xB0").leftJustified(20, ' '));
    EXPECT_EQ(image.mid(entry1 + 24, 10), QByteArray("Preis\x96Tag "));

    // Read back into a table whose entry has that identifier: key and text are matched and kept.
    g->Param[1].WertStr.clear();
    const ParamFileData data = Read(image);
    EXPECT_EQ(data.version, QStringLiteral("V€"));
    (void)ApplyParamRecords(*g, data);
    // The text was cleared before, so it can only come from the image; it comes back padded to the
    // 20 characters of its field.
    EXPECT_EQ(g->Param[1].WertStr, text.leftJustified(20, QLatin1Char(' ')));
}

// The order of the members matters: the frontend refers to the table, the core to both and the
// commands to the core, and they are built in the order declared.
struct FileEdges : ::testing::Test {
    SmallConfig config;
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    Core core{*g, person};
    ParamFileCommands files{core};

    void SetUp() override
    {
        config.Apply(*g);
        core.ReInit(5);
        g->ParamFileName = config.Path("set.lpf");
    }
};

TEST_F(FileEdges, installationTypeEntry_isReadOnlyWhenTheRootIsChecked)
{
    ASSERT_EQ(g->Param[0].Ident, QStringLiteral("AnlNr"));
    g->Param[0].Wert = 1;
    ASSERT_TRUE(files.SaveParamFile());
    for (const bool rootChecked : {false, true}) {
        // Reset in each round, so that the 1 expected with a checked root must come from this
        // load.
        g->Param[0].Wert = 0;
        g->NodeChecked[0] = rootChecked;
        ASSERT_TRUE(files.LoadParamFile());
        EXPECT_EQ(g->Param[0].Wert, rootChecked ? 1 : 0) << rootChecked;
    }
}

TEST_F(FileEdges, versionName_isComparedWithItsCase)
{
    ASSERT_EQ(g->ComboVN.SelectedText(), QStringLiteral("TST-001.0"));
    const int value = g->Param[1].Wert;
    auto other = OneEntry(g->Param[1].Ident, QString());
    // The 7 added keeps the file's value apart from the table's, so the last check can tell them
    // apart.
    other->Param[1].Wert = value + 7;
    ASSERT_EQ(WriteParamFile(g->ParamFileName, EncodeParamFile(*other, QStringLiteral("tst-001.0"))), QString());
    EXPECT_FALSE(files.LoadParamFile());
    // The 9 characters of the name are followed by 21 blanks, the rest of its 30-byte field.
    EXPECT_EQ(person.TakeMessage(QStringLiteral("Unbekannte ReglerVersion: ")),
              QStringLiteral("Unbekannte ReglerVersion: tst-001.0") + QString(21, QLatin1Char(' ')));
    EXPECT_TRUE(person.choices.isEmpty());
    EXPECT_EQ(g->Param[1].Wert, value);
}

}  // namespace
}  // namespace kembrix::test
