#pragma once
// Parameter tables for the printing tests, built directly in Globals.

#include "core/Globals.h"

#include <QString>
#include <memory>

namespace kembrix::test {

// The tables are large: tests keep them on the heap.
inline std::unique_ptr<Globals> MakeGlobals(const QString& version = QStringLiteral("V1.2"),
                                            const QString& art = QStringLiteral("A1"))
{
    auto g = std::make_unique<Globals>();
    g->ComboVN.items = {version};
    g->ComboVN.index = 0;
    g->ComboArt.items = {art};
    g->ComboArt.index = 0;
    return g;
}

// Appends a numeric parameter ("int", unit "bar", 1 decimal); returns its index.
inline int AddParam(Globals& g, const QString& rubrik, const QString& name,
                    const QString& anlagen = QStringLiteral("A1 A2"), bool checked = true)
{
    const int i = g.ParamCount++;
    ParamRec& p = g.Param[i];
    p.Rubrik = rubrik;
    p.Name = name;
    p.Typ = QStringLiteral("int     ");
    p.Einheit = QStringLiteral("bar ");
    p.NachKomma = 1;
    p.Wert = 10 * i + 5;
    p.Min = 0;
    p.Max = 9999;
    p.Std = 100;
    p.Anlagen = anlagen;
    g.NodeChecked[i] = checked;
    return i;
}

inline int AddTextParam(Globals& g, const QString& rubrik, const QString& name, const QString& text)
{
    const int i = AddParam(g, rubrik, name);
    g.Param[i].Typ = QStringLiteral("string  ");
    g.Param[i].Einheit = QStringLiteral("    ");
    g.Param[i].WertStr = text;
    return i;
}

// A list of exactly `lines` printed lines (1, or 3 and more): the root, then groups of up to perGroup
// parameters; a heading is never left without a parameter.
inline void FillLines(Globals& g, int lines, int perGroup = 9)
{
    int left = lines - 1;  // the root line
    int group = 0;
    int inGroup = perGroup;
    while (left > 0) {
        if (group == 0 || (inGroup == perGroup && left >= 2)) {
            ++group;
            inGroup = 0;
            --left;  // the heading
        }
        AddParam(g, QStringLiteral("Gruppe %1").arg(group),
                 QStringLiteral("Parameter %1.%2").arg(group).arg(++inGroup));
        --left;
    }
}

}  // namespace kembrix::test
