/*
 * Gives the fuzz targets reusable tables and a way to stop on a broken property. SmallTable builds
 * on FreshTables, which empties what ProcessTables holds, so calls with the same index hand back
 * the same object and wipe what an earlier caller left in it. A target comparing two tables needs
 * two different indexes.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace kembrix::fuzz {

void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property violated: %s\n", property);
    std::abort();
}

// The result points into the caller's buffer, which must outlive it.
QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

namespace {

void Entry(Globals& g, int i, const char* ident, const char* typ, qint16 laenge)
{
    ParamRec& p = g.Param[static_cast<size_t>(i)];
    p.Rubrik = i == 0 ? QStringLiteral("NoRubrik") : QStringLiteral("Gruppe");
    p.Name = QString::fromLatin1(ident);
    p.Ident = QString::fromLatin1(ident);
    // Padded or cut to exactly 8 characters: "int" gets five blanks, "string20" fits as it is.
    p.Typ = QString::fromLatin1(typ).leftJustified(8, QLatin1Char(' '), true);
    p.Einheit = QStringLiteral("    ");
    p.Laenge = laenge;
    p.WertStr = QString(20, QLatin1Char(' '));
    g.NodeChecked[static_cast<size_t>(i)] = true;
}

}  // namespace

Globals& ProcessTables(int which)
{
    static std::array<std::unique_ptr<Globals>, 2> tables;
    auto& g = tables.at(static_cast<size_t>(which));
    if (!g)
        g = std::make_unique<Globals>();
    return *g;
}

Globals& FreshTables(int which)
{
    Globals& g = ProcessTables(which);
    // The loop includes index used, so a table of 8 entries is cleared from 0 to 8. If a reader
    // left ParamCount at MaxParams + 1, the bound still ends the clearing at index MaxParams.
    const int used = qBound(1, g.ParamCount, MaxParams);
    for (int i = 0; i <= used; ++i)
        g.Param[static_cast<size_t>(i)] = ParamRec();
    g.ParamCount = 1;
    g.VersionTab.clear();
    g.VersionCount = 0;
    g.VersionIdx = 0;
    g.ComboVN.Clear();
    g.ComboArt.Clear();
    g.NodeChecked.fill(false);
    g.NodeExpanded.fill(false);
    return g;
}

Globals& SmallTable(int which)
{
    Globals& g = FreshTables(which);
    Entry(g, 0, "AnlagenNummer", "int", 0);
    Entry(g, 1, "VlSoll", "int", 0);
    Entry(g, 2, "WwSoll", "long", 0);
    Entry(g, 3, "Stufe", "char", 0);
    Entry(g, 4, "AnlName", "string20", 0);
    Entry(g, 5, "EinSehrLangerParameterName", "int", 0);
    Entry(g, 6, "Kennlinie", "int", 24);
    Entry(g, 7, "VlSoll", "int", 0);
    g.ParamCount = 8;
    g.NodeChecked[3] = false;
    return g;
}

}  // namespace kembrix::fuzz
