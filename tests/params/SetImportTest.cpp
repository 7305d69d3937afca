// A set exported as CSV and read back through the definitions: what is refused, with which
// line, and that a refused file changes nothing.

#include "core/Core.h"
#include "params/Csv.h"
#include "params/SetExport.h"
#include "params/SetImport.h"
#include "support/RecordingFrontend.h"
#include "support/LoadedConfig.h"
#include "support/SmallConfig.h"

#include <gtest/gtest.h>
#include <memory>

namespace kembrix {
namespace {

// Exports the table as it stands at the call, so a test changes entries first and calls Lines
// afterwards. Dropping the empty piece after the last line break leaves seven lines, with entry n
// at index n + 2 and on file line n + 3.
struct SetImport : test::LoadedSmallConfig {
    // The exported lines of the default set (comment, headings, entries 0..4).
    QStringList Lines() { return SetAsCsv(*g).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // Goes through bytes and the parser, so edited lines take the same path as a file.
    static CsvTable Table(const QStringList& lines) { return ParseCsv(CsvBytes(lines.join("\r\n") + "\r\n")); }
};

TEST_F(SetImport, exportedSet_namesVersionAndArt_andReadsBackUnchanged)
{
    g->Param[1].Wert = 455;
    // The semicolon is also the column separator, so this text survives only if it is quoted on
    // export and unquoted on import.
    g->Param[4].WertStr = QStringLiteral("Kess;el");
    const QStringList lines = Lines();
    EXPECT_EQ(lines[0], "# Version: TST-001.0  Anlageart: A1");
    EXPECT_EQ(lines[1], ExportColumns().join(';'));
    // The shown value 45.5 and the stored 455 stand in separate columns; the value has one
    // decimal.
    EXPECT_EQ(lines[3], "Heizkreis;Vorlauf Soll;VlSoll;45.5;°C;10.0;90.0;45.0;ja;Sollwert\\des Vorlaufs;455;Standard");
    // A text's value and default are quoted whatever they hold.
    EXPECT_EQ(lines[6], "Warmwasser;Name;AnlName;\"Kess;el\";;;;\"Kessel\";ja;;;Standard");

    const CsvTable table = Table(lines);
    EXPECT_EQ(ReadImportOrigin(table).version, "TST-001.0");
    EXPECT_EQ(ReadImportOrigin(table).art, "A1");
    // Resets both changed entries, so the values checked below must come from the import.
    core.SetAllDefaults();
    EXPECT_TRUE(ImportSet(*g, table).isEmpty());
    EXPECT_EQ(g->Param[1].Wert, 455);
    EXPECT_EQ(g->Param[4].WertStr, "Kess;el");
}

// Each case spoils one line of a fresh export and expects exactly one problem, carrying that
// line's number.
TEST_F(SetImport, refusals_nameTheirLine_andNothingIsApplied)
{
    struct Case {
        const char* what;
        int row;  // line to replace (from 1)
        QString line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown identifier", 5, "Heizkreis;Steigung;Gibts;1.2;;;;;;;", "unbekannter Ident \"Gibts\""},
        {"not a number", 4, "Heizkreis;Vorlauf Soll;VlSoll;abc;°C;;;;;;", "\"abc\" ist keine Zahl"},
        {"above the maximum", 4, "Heizkreis;Vorlauf Soll;VlSoll;90.1;°C;;;;;;", "90.1 liegt außerhalb von 10.0..90.0"},
        {"below the minimum", 6, "Warmwasser;WW Soll;WwSoll;29.9;;;;;;;", "29.9 liegt außerhalb von 30.0..65.0"},
        {"more decimals than shown", 4, "Heizkreis;Vorlauf Soll;VlSoll;45.55;;;;;;;", "mehr als 1 Nachkommastellen"},
        {"text longer than its type", 7, "Warmwasser;Name;AnlName;123456789;;;;;;;", "länger als 8 Zeichen"},
        {"text the file cannot hold", 7, "Warmwasser;Name;AnlName;\u20ac\u2603;;;;;;;", "nicht speichern"},
        {"identifier twice", 7, "Heizkreis;Vorlauf Soll;VlSoll;45.0;;;;;;;", "öfter vor"},
        {"no identifier", 5, ";;;1.2;;;;;;;", "Ident fehlt"},
    };
    for (const Case& c : cases) {
        QStringList lines = Lines();
        lines[c.row - 1] = c.line;
        const QVector<ImportProblem> problems = ImportSet(*g, Table(lines));
        ASSERT_EQ(problems.size(), 1) << c.what;
        EXPECT_EQ(problems[0].line, c.row) << c.what;
        EXPECT_TRUE(problems[0].message.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << problems[0].message.toStdString();
    }
    // A file with one bad row and one good change applies neither.
    QStringList lines = Lines();
    // The good row comes before the bad one, so an import that applied rows as it went would leave
    // 500 here instead of 450.
    lines[3] = "Heizkreis;Vorlauf Soll;VlSoll;50.0;;;;;;;";
    lines[5] = "Warmwasser;WW Soll;WwSoll;abc;;;;;;;";
    EXPECT_EQ(ImportSet(*g, Table(lines)).size(), 1);
    EXPECT_EQ(g->Param[1].Wert, 450);
}

// The display drops the last digit of 455. While the shown 4.5 still fits the stored column, 455
// is restored whole; after an edit to 4.7 the shown value wins and the lost digit becomes zero,
// giving 470.
TEST_F(SetImport, storedValue_keepsCutDigits_onlyWhileTheShownValueIsUnchanged)
{
    ParamRec& p = g->Param[1];
    p.Skala = 1;  // shown in whole degrees of a tenth: 455 shows as 4.5
    QStringList lines = Lines();
    lines[3] = "Heizkreis;Vorlauf Soll;VlSoll;4.5;;;;;;;455";
    // The entry starts at 450, which also shows as 4.5, so 455 can only come from the stored
    // column.
    ASSERT_TRUE(ImportSet(*g, Table(lines)).isEmpty());
    EXPECT_EQ(p.Wert, 455);
    lines[3] = "Heizkreis;Vorlauf Soll;VlSoll;4.7;;;;;;;455";  // edited in the spreadsheet
    ASSERT_TRUE(ImportSet(*g, Table(lines)).isEmpty());
    EXPECT_EQ(p.Wert, 470);
}

// Without an Ident column no row can be assigned, so the heading line is the single problem and
// the row below it is not reported as well.
TEST_F(SetImport, headingsWithoutIdentOrWert_areRefusedOnTheirLine)
{
    const QVector<ImportProblem> problems = ImportSet(*g, Table({"# c", "Name;Wert", "x;1"}));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].line, 2);
}

}  // namespace
}  // namespace kembrix
