// export --xlsx and --csv for a spreadsheet: the workbook read back by a reader of its own
// (Debian's python3-openpyxl), cell by cell against the CSV, and a workbook edited and saved
// as CSV the way a German spreadsheet saves it, imported back.

#include "CliProcess.h"
#include "KmrSets.h"
#include "params/Csv.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace kembrix;
using namespace kembrix::test;
using namespace kembrix::test::KmrSets;

// Debian's interpreter, which has Debian's openpyxl (another python3 on the PATH may not).
const QString Python = QStringLiteral("/usr/bin/python3");

// Every cell of the first sheet: value, openpyxl's type ("s" text, "n" number) and number format.
const char* const DumpSheet = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[{"v": c.value, "t": c.data_type, "f": c.number_format} for c in row] for row in ws.iter_rows()]
print(json.dumps({"title": ws.title, "rows": rows}))
)";

// Sets one value cell (by Ident) to a number, then saves the sheet as a German spreadsheet
// saves CSV: cells as shown (numbers with their format's decimals and a decimal comma), ";"
// between fields, quoted where needed, no byte-order mark.
const char* const EditAndSaveAsCsv = R"(
import csv, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows(min_row=3):
    if row[2].value == sys.argv[3]:
        row[3].value = float(sys.argv[4])
def shown(c):
    if c.value is None:
        return ""
    if c.data_type == "n":
        decimals = len(c.number_format.split(".")[1]) if "." in c.number_format else 0
        return ("%.*f" % (decimals, c.value)).replace(".", ",")
    return str(c.value)
with open(sys.argv[2], "w", newline="", encoding="utf-8") as f:
    w = csv.writer(f, delimiter=";", lineterminator="\n")
    for row in ws.iter_rows():
        w.writerow([shown(c) for c in row])
)";

struct ExportForSpreadsheet : ::testing::Test {
    QTemporaryDir home;
    QString Path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }

    // KMR-003.0 with a text of digits only, digits cut off by Skala, a negative value, two
    // decimals; edit changes it further.
    QString MakeSet(const char* name, const std::function<void(Globals&)>& edit = {})
    {
        KmrTable t;
        Globals& g = *t.g;
        for (int i = 1; i < g.ParamCount; ++i) {
            ParamRec& p = g.Param[i];
            if (p.Ident == "Anlagenname")
                SetText(p, QStringLiteral("0301234567"), ValueState::Edited);
            else if (p.Ident == "HK1_Steigung")
                SetNumber(p, 145, ValueState::Edited);  // shown as 1.4
            else if (p.Ident == "HK1_Niveau")
                SetNumber(p, -15, ValueState::Edited);
            else if (p.Ident == "KM_Ein")
                SetNumber(p, 615, ValueState::Edited);
        }
        if (edit)
            edit(g);
        const QString path = Path(name);
        WriteBytes(path, EncodeParamFile(g, QStringLiteral("KMR-003.0")));
        return path;
    }
    CliRun Cli(const QStringList& args) { return RunCliIn(home.path(), QStringList{"--ini", DemoIni, "--version", "KMR-003.0"} + args); }
    QString RunPython(const char* script, const QStringList& args)
    {
        QProcess p;
        p.start(Python, QStringList{"-c", QString::fromUtf8(script)} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << "needs python3-openpyxl: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

#if KEMBRIX_XLSX

// A cell as the spreadsheet shows it: a number with its format's decimals.
QString Shown(const QJsonObject& cell)
{
    if (cell["v"].isNull())
        return QString();
    if (cell["t"].toString() != "n")
        return cell["v"].toString();
    const QString format = cell["f"].toString();
    const int decimals = format.contains('.') ? int(format.section('.', 1).size()) : 0;
    return QString::number(cell["v"].toDouble(), 'f', decimals);
}

QJsonObject CellOf(const QJsonArray& rows, const QString& ident, int column)
{
    for (const QJsonValue& row : rows) {
        if (row.toArray()[2].toObject()["v"].toString() == ident)
            return row.toArray()[column].toObject();
    }
    ADD_FAILURE() << "no row " << ident.toStdString();
    return {};
}

TEST_F(ExportForSpreadsheet, workbook_holdsTheCsvsCells_typed)
{
    const QString set = MakeSet("set.lpf");
    ASSERT_TRUE(IsBuilt(CliBinary()));
    CliRun r = Cli({"export", set, "--xlsx", Path("set.xlsx")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = Cli({"export", set, "--csv", Path("set.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QJsonObject sheet = QJsonDocument::fromJson(RunPython(DumpSheet, {Path("set.xlsx")}).toUtf8()).object();
    EXPECT_EQ(sheet["title"].toString(), "Parameter");
    const QJsonArray rows = sheet["rows"].toArray();
    // Cell for cell what the CSV holds: the comment line, the headings, every entry.
    const CsvTable csv = ParseCsv(ReadBytes(Path("set.csv")));
    ASSERT_EQ(rows.size(), csv.rows.size());
    ASSERT_EQ(rows.size(), 2 + KmrParams + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonArray cells = rows[i].toArray();
        for (int c = 0; c < csv.rows[i].fields.size(); ++c)
            EXPECT_EQ(Shown(cells[c].toObject()), csv.rows[i].fields[c]) << "row " << i + 1 << " column " << c + 1;
    }

    // Typed: the text of digits is a text cell (and stays one when typed in again), numbers
    // are numbers, with the parameter's decimals; limits and default beside them.
    struct Expected {
        const char* ident;
        int column;  // Wert 3, Min 5, Max 6, Standard 7, Rohwert 10
        const char* type;
        const char* format;
        double number;
    } cases[] = {
        {"HK1_Steigung", 3, "n", "0.0", 1.4},   {"HK1_Steigung", 10, "n", "0", 145},
        {"HK1_Steigung", 5, "n", "0.0", 0.2},   {"HK1_Steigung", 6, "n", "0.0", 4.0},
        {"HK1_Niveau", 3, "n", "0.0", -1.5},    {"HK1_Niveau", 5, "n", "0.0", -20.0},
        {"KM_Ein", 3, "n", "0.00", 6.15},       {"KM_Ein", 7, "n", "0.00", 6.0},
        {"HK1_Betriebsart", 3, "n", "0", 1},
    };
    for (const Expected& e : cases) {
        const QJsonObject cell = CellOf(rows, e.ident, e.column);
        EXPECT_EQ(cell["t"].toString(), e.type) << e.ident << " column " << e.column;
        EXPECT_EQ(cell["f"].toString(), e.format) << e.ident << " column " << e.column;
        EXPECT_DOUBLE_EQ(cell["v"].toDouble(), e.number) << e.ident << " column " << e.column;
    }
    const QJsonObject text = CellOf(rows, "Anlagenname", 3);
    EXPECT_EQ(text["t"].toString(), "s");
    EXPECT_EQ(text["f"].toString(), "@");
    EXPECT_EQ(text["v"].toString(), "0301234567");
    EXPECT_TRUE(CellOf(rows, "Anlagenname", 5)["v"].isNull());  // a text has no limits
}

TEST_F(ExportForSpreadsheet, workbookEditedAndSavedAsCsv_importsWithTheTextIntact)
{
    const QString set = MakeSet("set.lpf");
    ASSERT_EQ(Cli({"export", set, "--xlsx", Path("set.xlsx")}).exitCode, 0);
    RunPython(EditAndSaveAsCsv, {Path("set.xlsx"), Path("edited.csv"), "HK1_RaumSollTag", "22.5"});

    const CliRun r = Cli({"import", Path("edited.csv"), Path("back.lpf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only the edited value changed: the text keeps its leading zero, the stored value the
    // digit that the display cuts off.
    const QString expected = MakeSet("expected.lpf", [](Globals& g) {
        for (int i = 1; i < g.ParamCount; ++i) {
            if (g.Param[i].Ident == "HK1_RaumSollTag")
                SetNumber(g.Param[i], 225, ValueState::Edited);
        }
    });
    EXPECT_EQ(ReadBytes(Path("back.lpf")), ReadBytes(expected));
}

#else

TEST_F(ExportForSpreadsheet, aBuildWithoutTheWorkbook_saysSo_andWritesNothing)
{
    const QString set = MakeSet("set.lpf");
    const CliRun r = Cli({"export", set, "--xlsx", Path("set.xlsx")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("ohne libxlsxwriter gebaut")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("set.xlsx")));
}

#endif

// The CSV quotes the value and default of a text parameter (a spreadsheet that takes quoted
// fields as text keeps the leading zero), and reads back to the same file.
TEST_F(ExportForSpreadsheet, csv_quotesTextParameters_andImportsBackByteForByte)
{
    const QString set = MakeSet("set.lpf");
    ASSERT_EQ(Cli({"export", set, "--csv", Path("set.csv")}).exitCode, 0);
    const QByteArray csv = ReadBytes(Path("set.csv"));
    EXPECT_TRUE(csv.contains(";Anlagenname;\"0301234567\";;;;\"Wohnung 3\";ja;")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(";HK1_Steigung;1.4;;0.2;4.0;1.2;ja;;145;")) << csv.toStdString();
    ASSERT_EQ(Cli({"import", Path("set.csv"), Path("back.lpf")}).exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("back.lpf")), ReadBytes(set));
}

// diff --format csv as export writes a CSV (byte-order mark, CR LF, text values quoted), yet a
// control character from a file still never reaches the terminal raw.
TEST_F(ExportForSpreadsheet, diffCsv_quotesTextValues_andEscapesControlCharacters)
{
    const QString a = MakeSet("a.lpf");
    const QString b = MakeSet("b.lpf", [](Globals& g) {
        for (int i = 1; i < g.ParamCount; ++i) {
            if (g.Param[i].Ident == "Anlagenname")
                SetText(g.Param[i], QStringLiteral("Nord\x1b[2J"), ValueState::Edited);
        }
    });
    const CliRun r = Cli({"--format", "csv", "diff", a, b});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("\xEF\xBB\xBF" "Rubrik;Name;Ident;A;B;Einheit;Befund")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(";Anlagenname;\"0301234567\";\"Nord\\x1B[2J\";;geändert")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QChar(0x1b)));
}

}  // namespace
