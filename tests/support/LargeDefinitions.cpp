/*
 * Builds the three tables in memory and writes them out as files. Everything about a parameter
 * follows from its number i through remainders and offsets, so the same count gives the same set
 * each time. DefinitionLine and the address map both take the name from Ident(i), which ties a
 * parameter to its address.
 */
#include "support/LargeDefinitions.h"

#include "support/TempDir.h"

#include <QDir>

namespace kembrix::test {

namespace {
const char* const Types[] = {"int", "long", "char", "string16", "int"};

QString Ident(int i)
{
    // Every 50th identifier is over 20 characters, so its map entry wraps.
    return i % 50 == 0 ? QStringLiteral("Langer_Bezeichner_Nummer_%1").arg(i)
                       : QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Fields are separated by two blanks. Number 7 gives group 1, range -1007 to 1007, default 7, unit
// °C, one decimal, type char, feld[8] and P0007. Number 3 is a string16, so its default is Text3.
QString DefinitionLine(int i)
{
    const QString typ = QString::fromLatin1(Types[i % 5]);
    const bool text = typ.startsWith(QLatin1String("str"));
    const QString field9 = i % 7 == 0 ? QStringLiteral("feld[%1]").arg(i % 12 + 1) : QStringLiteral("x");
    return QStringLiteral("Gruppe %1  Parameter Nummer %2  %3  %4  %5  %6  %7  0  %8  %9  %10  A1 A2  Hilfe %2")
        .arg(i / 25 + 1)
        .arg(i)
        .arg(-1000 - i)
        .arg(1000 + i)
        .arg(text ? QStringLiteral("Text%1").arg(i) : QString::number(i % 900))
        .arg(i % 3 == 0 ? QStringLiteral("-") : QStringLiteral("°C"))
        .arg(i % 3)
        .arg(typ)
        .arg(field9)
        .arg(Ident(i));
}
}  // namespace

LargeDefinitions MakeLargeDefinitions(int count)
{
    LargeDefinitions set;
    set.versionTable << QStringLiteral("Version  AdrDatei  ParamDatei  Anlagearten  Kennung")
                     << QStringLiteral("%1  BIG.ADR  BIG.DEF  A1 A2  WR").arg(QLatin1String(LargeVersionName));
    set.definitions << QStringLiteral("Rubrik  Name  Min  Max  Std  Einheit  NK  Skala  Typ  Adr  Ident  Anlagen  Hilfe")
                    << QStringLiteral("NoRubrik  Anlagenart  0  1  0  -  0  0  int  x  AnlNr  A1 A2  -");
    set.addressMap << QStringLiteral("Name  Adresse") << QStringLiteral("AnlNr  0010");
    for (int i = 1; i <= count; ++i) {
        set.definitions << DefinitionLine(i);
        // Addresses lie 4 apart: number 7 gets 0x1000 + 28, written 101C. They stay at four digits
        // up to number 15359 (FFFC).
        const QString address = QStringLiteral("%1").arg(0x1000 + 4 * i, 4, 16, QLatin1Char('0')).toUpper();
        // The long names have at least 27 characters and the P names far fewer than 20, so just
        // every 50th entry takes two records.
        if (Ident(i).size() > 20)
            set.addressMap << Ident(i) << address;
        else
            set.addressMap << Ident(i) + QStringLiteral("  ") + address;
    }
    return set;
}

void WriteLargeDefinitions(const QString& folder, const LargeDefinitions& set)
{
    const QDir dir(folder);
    WriteTextFile(dir.filePath(QStringLiteral("VF.INI")), set.versionTable);
    WriteTextFile(dir.filePath(QStringLiteral("BIG.DEF")), set.definitions);
    WriteTextFile(dir.filePath(QStringLiteral("BIG.ADR")), set.addressMap);
}

}  // namespace kembrix::test
