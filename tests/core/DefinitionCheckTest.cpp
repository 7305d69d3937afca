// The lint of the configuration: each broken fixture gives its one message on the right line.

#include "core/DefinitionCheck.h"
#include "support/TempDir.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

// Names the 13 fields of a record in their order. Fields are parted by two or more blanks, so a
// single blank stays inside a field, as in "A1 A10".
const QString Heading = QStringLiteral("Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe");

// A sound configuration of two versions: one with an address map, one without.
struct Config {
    // Each Config has its own directory, which is removed with it, so no case sees the files of
    // another.
    QTemporaryDir dir;
    QStringList table = {"Version  AdrDatei  ParamDatei  Anlagearten  Kennung",
                         "TST-001.0  TST1.ADR  TST1.DEF  A1 A10  WR",
                         "TST-002.0  -  TST2.DEF  B  SL"};
    // This version has a map, so field 9 holds no address: "x" is a filler, and the bracket in
    // "Prog[2]" gives a number of elements.
    QStringList def1 = {Heading,
                        "NoRubrik  Art  0  1  0  -  0  0  int  x  AnlNr  A1 A10  -",
                        "Heizkreis  Vorlauf  100  900  450  °C  1  0  int  x  VlSoll  A1 A10  -",
                        "Heizkreis  Zeiten  0  2359  600  Uhr  2  0  int  Prog[2]  Prog  A1  -",
                        "Warmwasser  WW  300  650  500  °C  1  0  long  x  WwSoll  A1  -",
                        "Warmwasser  Name  0  0  Kessel  -  0  0  string08  x  AnlName  A10  -"};
    // Prog has 2 elements of 2 bytes, and this length of 4 is added to its mapped 0102, which
    // gives 0106. WwSoll at 0108 is therefore the first address clear of it, and moving it down to
    // 0106 makes the two collide.
    QStringList map1 = {"Name  Adresse", "AnlNr  0010", "VlSoll  0100", "Prog  0102", "WwSoll  0108",
                        "AnlName  0110"};
    // Without a map field 9 is the address itself. The chars at 0202 and 0203 share the record
    // 0202 but use one byte each, which is allowed; they clash only on the same byte.
    QStringList def2 = {Heading, "Lueftung  Zuluft  100  300  200  °C  1  0  int  0200  ZuSoll  B  -",
                        "Lueftung  Stufe  1  3  2  -  0  0  char  0203  Stufe  B  -",
                        "Lueftung  Modus  0  1  0  -  0  0  char  0202  Modus  B  -"};

    // Writes all four files on every call, so changes made to the lists beforehand take effect
    // here and nowhere else.
    QVector<DefinitionProblem> Check()
    {
        test::WriteTextFile(dir.filePath("VF.INI"), table);
        test::WriteTextFile(dir.filePath("TST1.DEF"), def1);
        test::WriteTextFile(dir.filePath("TST1.ADR"), map1);
        test::WriteTextFile(dir.filePath("TST2.DEF"), def2);
        return CheckDefinitions(dir.path() + "/", "VF.INI");
    }
};

// Gives an empty text when there is no problem. Comparing with "" thus checks for none, and a
// failure prints all the messages at once.
QString Texts(const QVector<DefinitionProblem>& problems)
{
    QStringList out;
    for (const DefinitionProblem& p : problems)
        out << ProblemText(p);
    return out.join('\n');
}

TEST(DefinitionCheck, soundConfigurationAndTheDemo_haveNoProblem)
{
    Config c;
    EXPECT_EQ(Texts(c.Check()), "");
    // The macro has to be a string literal, as it is joined with "/demo/" by the compiler.
    EXPECT_EQ(Texts(CheckDefinitions(QStringLiteral(KEMBRIX_EXAMPLES "/demo/"), "VF.INI")), "");
}

TEST(DefinitionCheck, eachFault_givesItsOneMessageOnItsLine)
{
    // breakIt changes a sound Config in one place. file is compared with the end of the reported
    // path, message with any part of the reported text, and line counts from 1 with the heading
    // included.
    struct Case {
        const char* what;
        std::function<void(Config&)> breakIt;
        const char* file;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"record with missing fields", [](Config& c) { c.def2[1].chop(3); },  // without its help text
         "TST2.DEF", 2, "Datensatz unvollständig: 12 von 13 Feldern"},
        {"number field that is no number", [](Config& c) { c.def1[2].replace("  900  ", "  900abc  "); },
         "TST1.DEF", 3, "Feld Max ist keine Zahl: \"900abc\""},
        {"default outside its limits", [](Config& c) { c.def1[2].replace("  450  ", "  950  "); },
         "TST1.DEF", 3, "Std 950 außerhalb von Min 100 .. Max 900"},
        {"Min above Max", [](Config& c) { c.def2[1].replace("  100  300  200  ", "  300  100  200  "); },
         "TST2.DEF", 2, "Min 300 größer als Max 100"},
        {"unknown Typ", [](Config& c) { c.def2[1].replace("  int  ", "  word  "); },
         "TST2.DEF", 2, "unbekannter Typ \"word\""},
        {"NachKomma out of range", [](Config& c) { c.def2[1].replace("  1  0  int", "  5  0  int"); },
         "TST2.DEF", 2, "NachKomma 5 / Skala 0 außerhalb des Bereichs"},
        {"Skala negative", [](Config& c) { c.def2[1].replace("  1  0  int", "  1  -1  int"); },
         "TST2.DEF", 2, "NachKomma 1 / Skala -1 außerhalb des Bereichs"},
        {"char limit beyond a byte", [](Config& c) { c.def2[2].replace("  1  3  2  ", "  1  300  2  "); },
         "TST2.DEF", 3, "Grenze 300 passt nicht in den Typ char"},
        {"text type without length", [](Config& c) { c.def1[5].replace("string08", "string  "); },
         "TST1.DEF", 6, "Typ \"string\" nennt keine Textlänge"},
        {"parameter without address", [](Config& c) { c.map1.removeAt(2); },
         "TST1.DEF", 3, "\"VlSoll\" hat keine Adresse in TST1.ADR"},
        {"direct address no hex", [](Config& c) { c.def2[1].replace("  0200  ", "  02G0  "); },
         "TST2.DEF", 2, "Adresse \"02G0\" ist keine Hex-Zahl mit 4 oder 8 Stellen"},
        {"overlapping records", [](Config& c) { c.map1[4] = "WwSoll  0106"; },  // Prog covers 0106
         "TST1.DEF", 5, "\"WwSoll\" überschneidet sich mit \"Prog\" (Zeile 4) im Datensatz 0106"},
        {"two chars on one byte", [](Config& c) { c.def2[3].replace("  0202  ", "  0203  "); },
         "TST2.DEF", 4, "\"Modus\" überschneidet sich mit \"Stufe\" (Zeile 3) im Datensatz 0202"},
        {"duplicate identifier", [](Config& c) { c.def2[3].replace("  Modus  B", "  Stufe  B"); },
         "TST2.DEF", 4, "Ident \"Stufe\" doppelt (zuerst in Zeile 3)"},
        {"map entry no parameter uses", [](Config& c) { c.map1 << "Verwaist  0200"; },
         "TST1.ADR", 7, "Eintrag \"Verwaist\" wird von keinem Parameter benutzt"},
        {"map address of six digits", [](Config& c) { c.map1 << "Kurz  020000"; },
         "TST1.ADR", 7, "Adresse \"020000\" hat nicht 4 oder 8 Zeichen"},
        {"long name without address at the end", [](Config& c) { c.map1 << "Ein_sehr_langer_Variablenname"; },
         "TST1.ADR", 7, "fehlt: die Datei endet"},
        {"version without installation types", [](Config& c) { c.table[2] = "TST-002.0  -  TST2.DEF"; },
         "VF.INI", 3, "Version \"TST-002.0\" nennt keine Anlageart"},
        {"definition file that cannot be opened", [](Config& c) { c.table[2].replace("TST2.DEF", "FEHLT.DEF"); },
         "VF.INI", 3, "Definitionsdatei"},
        {"parameter under no installation type", [](Config& c) { c.def2[1].replace("  ZuSoll  B  ", "  ZuSoll  C  "); },
         "TST2.DEF", 2, "\"ZuSoll\" gehört zu keiner Anlageart von TST-002.0"},
        {"version twice", [](Config& c) { c.table << "TST-001.0  -  TST2.DEF  B  SL"; },
         "VF.INI", 4, "Version \"TST-001.0\" doppelt (zuerst in Zeile 2)"},
    };
    for (const Case& k : cases) {
        // Built anew for each case, so that the edits do not add up.
        Config c;
        k.breakIt(c);
        const QVector<DefinitionProblem> problems = c.Check();
        const QString all = Texts(problems);
        // Searches all problems instead of taking the first, because one case reports two and
        // their order is not what is tested.
        const auto found = std::find_if(problems.cbegin(), problems.cend(), [&](const DefinitionProblem& p) {
            return p.message.contains(QString::fromUtf8(k.message));
        });
        // Must stand before the uses of found below, which would otherwise dereference the end
        // iterator. It leaves the whole test, so the cases after a failing one do not run.
        ASSERT_NE(found, problems.cend()) << k.what << ": " << all.toStdString();
        EXPECT_TRUE(found->file.endsWith(QString::fromUtf8(k.file))) << k.what << ": " << all.toStdString();
        EXPECT_EQ(found->line, k.line) << k.what << ": " << all.toStdString();
        // A record of three fields is also incomplete; every other fault is the only problem.
        EXPECT_EQ(problems.size(), QString::fromUtf8(k.what) == "version without installation types" ? 2 : 1)
            << k.what << ": " << all.toStdString();
    }
}

TEST(DefinitionCheck, unreadableVersionTable_isOneProblem)
{
    QTemporaryDir dir;
    // Nothing was written into the directory, so the table cannot be opened. The problem still
    // carries a line number, 1, because ProblemText prints file, line and message in one form.
    const QVector<DefinitionProblem> problems = CheckDefinitions(dir.path() + "/", "VF.INI");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(ProblemText(problems[0]).contains("VF.INI:1: kann nicht geöffnet werden"));
}

}  // namespace
}  // namespace kembrix
