/*
 * Writes a small set of tables into its own temporary folder on construction, and Apply points a
 * Globals at them. The folder is deleted with the object, so a SmallConfig must outlive every use
 * of the paths it gave out.
 */
#include "support/SmallConfig.h"

#include "support/TempDir.h"

#include <QDir>

namespace kembrix::test {

SmallConfig::SmallConfig()
{
    WriteTextFile(Path("VF.INI"), {
        "Version  AdrDatei  ParamDatei  Anlagearten  Kennung",
        "TST-001.0  TST1.ADR  TST1.DEF  A1 A10  WR",
        "TST-002.0  -  TST2.DEF  B  SL",
    });
    // Steig is listed for A10 only and WwSoll for A1 only, so the two types differ in their
    // parameters.
    WriteTextFile(Path("TST1.DEF"), {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "NoRubrik  Anlagenart  0  1  0  -  0  0  int  x  AnlNr  A1 A10  -",
        "Heizkreis  Vorlauf Soll  100  900  450  °C  1  0  int  x  VlSoll  A1 A10  Sollwert\\des Vorlaufs",
        "Heizkreis  Steigung  2  40  12  -  1  0  int  x  Steig  A10  -",
        "Warmwasser  WW Soll  300  650  500  °C  1  0  long  x  WwSoll  A1  -",
        "Warmwasser  Name  -  -  Kessel  -  0  0  string08  x  AnlName  A1 A10  -",
    });
    // Each Ident of TST1.DEF needs an entry here, as its Adr column holds just x.
    WriteTextFile(Path("TST1.ADR"), {
        "Name  Adresse",
        "AnlNr  0010",
        "VlSoll  0100",
        "Steig  0102",
        "WwSoll  0104",
        "AnlName  0110",
    });
    // This version names no address file, so the addresses stand in the Adr column itself.
    WriteTextFile(Path("TST2.DEF"), {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "Lueftung  Zuluft Soll  100  300  200  °C  1  0  int  0200  ZuSoll  B  -",
        "Lueftung  Stufe  1  3  2  -  0  0  char  0203  Stufe  B  -",
    });
}

void SmallConfig::Apply(Globals& g) const
{
    // Ends with a separator, so that Inipath followed by Inifile gives the full path.
    g.Inipath = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    g.Inifile = QStringLiteral("VF.INI");
}

}  // namespace kembrix::test
