/*
 * Builds the two-version definition set on disk, wires the engine to a fake controller and gives
 * that controller records to match. The constructor writes the files before the core loads them; a
 * test then selects the PC side, chooses one of the two controllers, runs a command and reads the
 * report through Lines. Addresses, defaults and command letters stand both in the definition files
 * and in the controller set-ups, so a change to one needs the same change in the other.
 */
#include "ExchangeRig.h"

#include "support/TempDir.h"

namespace kembrix::test {

// Joins the three digits before the point and the one after it into a decimal number: "EXB-002.0"
// gives 0020, that is 20 or hex 0014, and so "EXB-0014".
QString VersionData(const QString& versionName)
{
    // "EXA-001.0": head "EXA-", number 0010 -> four hex digits.
    const int number = (versionName.mid(4, 3) + versionName.mid(8, 1)).toInt();
    return versionName.left(4) + QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper();
}

void WriteExchangeFixture(const QString& folder)
{
    // Columns stand two spaces apart; the single space in "Eins Zwei" separates installation types
    // within one column. Row order gives the version indexes 0 and 1 that SelectPc takes.
    WriteTextFile(folder + "/VF.INI", {
        "Version  AdrDatei  ParamDatei  Anlagearten  Kennung",
        "EXA-001.0  -  EXA.DEF  Eins Zwei  WR",
        "EXB-002.0  EXB.ADR  EXB.DEF  Solo  SL",
    });
    WriteTextFile(folder + "/EXA.DEF", {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "NoRubrik  Anlageart  0  1  0  -  0  0  int  0010  AnlNr  Eins Zwei  -",
        "Kreis  Temperatur  0  900  215  °C  1  0  int  0100  Temp  Eins Zwei  -",
        "Kreis  Zaehler  -100000  100000  -70000  -  0  0  long  0102  Zaehl  Eins Zwei  -",
        "Kreis  Grob  0  9999  1230  -  1  1  int  0106  Grob  Eins Zwei  -",
        "Kreis  Stufe  0  255  3  -  0  0  char  0109  Stufe  Eins Zwei  -",
        "Kreis  Bezeichnung  -  -  ABCD  -  0  0  string04  0110  Bez  Eins Zwei  -",
    });
    WriteTextFile(folder + "/EXB.DEF", {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "NoRubrik  Anlageart  0  0  0  -  0  0  int  -  AnlNr  Solo  -",
        "Luft  Zuluft  100  300  200  °C  1  0  int  -  ZuSoll  Solo  -",
        "Luft  Ohne  0  9  1  -  0  0  int  -  Ohne  Solo  -",
        "Luft  Abluft  100  300  180  °C  1  0  int  -  AbSoll  Solo  -",
    });
    // Addresses are found by the Ident column of EXB.DEF. "Ohne" has no row here, which makes it
    // the parameter without an address.
    WriteTextFile(folder + "/EXB.ADR", {
        "Name  Adresse",
        "AnlNr  0020",
        "ZuSoll  0200",
        "AbSoll  0202",
    });
}

ExchangeRig::ExchangeRig()
{
    WriteExchangeFixture(dir.path());
    g.Inipath = dir.path() + QLatin1Char('/');
    port.UseClock(timers);
    core.ReInit(5);
    (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
}

void ExchangeRig::SelectPc(int version, int art)
{
    // The version comes first because the installation types to choose from belong to it.
    core.SelectVersion(version);
    core.SelectInstallationType(art);
}

void ExchangeRig::ControllerIsExa(int anl)
{
    controller.versionData = VersionData(QStringLiteral("EXA-001.0"));
    controller.SetCommandLetters(QStringLiteral("WR"));
    // These are the Std values of EXA.DEF, so a PC at its defaults matches this controller. The 41
    // beside Stufe is not zero, so a send that loses the neighbour byte shows.
    controller.SetRecords({
        {0x0010, static_cast<quint16>(anl)},  // installation-type number
        {0x0100, 215},                        // Temperatur 21.5
        {0x0102, 0xFFFE},                     // Zaehler -70000: high word
        {0x0104, 0xEE90},                     //                 low word
        {0x0106, 1230},                       // Grob 12.3(0)
        {0x0109, 0x4103},                     // Stufe 3 in the lower byte of record 0108, 41 above
        {0x0110, 0x4142},                     // Bezeichnung "AB"
        {0x0112, 0x4344},                     //             "CD"
    });
}

void ExchangeRig::ControllerIsExb(int anl, quint16 zuluft, quint16 abluft)
{
    controller.versionData = VersionData(QStringLiteral("EXB-002.0"));
    controller.SetCommandLetters(QStringLiteral("SL"));
    controller.SetRecords({{0x0020, static_cast<quint16>(anl)}, {0x0200, zuluft}, {0x0202, abluft}});
}

void ExchangeRig::UncheckAll() { g.NodeChecked.fill(false); }

QStringList ExchangeRig::Lines() const
{
    // Text ending in CR LF leaves an empty last piece, and an empty report splits into one empty
    // piece. Only that last one is dropped, so blank lines within the report stay visible.
    QStringList lines = log.Text().split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace kembrix::test
