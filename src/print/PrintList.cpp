/*
 * Turns the grouped parameter rows into the flat list of print lines that PrintPage later cuts
 * into pages. GroupedRows supplies the order and the group numbers; here a row gets its key, its
 * level and the text for the orientation.
 */
#include "print/PrintList.h"

#include "core/TreeBuilder.h"
#include "params/ParamValues.h"

namespace kembrix {

QString LandscapeHeaderLine()
{
    // Counted from 0, "Wert" starts at column 6 + 54 = 60, "Min." at 75, "Max." at 86 and
    // "Standard" at 96; changing one gap shifts the captions after it.
    return QStringLiteral("Anlage") + QString(54, QLatin1Char(' ')) + QStringLiteral("Wert")
        + QString(11, QLatin1Char(' ')) + QStringLiteral("Min.") + QString(7, QLatin1Char(' '))
        + QStringLiteral("Max.") + QString(6, QLatin1Char(' ')) + QStringLiteral("Standard");
}

QString PortraitRootText()
{
    return QStringLiteral("Anlage");
}

QVector<PrintLine> MakePrintLines(const PrintSource& src, bool landscape)
{
    const ParamTable& t = src.table;
    // While only changed parameters are shown, a checked one that equals its default is left out
    // too.
    const auto printed = [&](int i) {
        return t.NodeChecked[i] && (!src.session.OnlyChangedShown || ChangedFromDefault(t.Param[i]));
    };
    QVector<PrintLine> lines;
    for (const TreeRow& row : GroupedRows(t, src.versions, printed)) {
        const ParamRec& p = t.Param[row.param];
        switch (row.kind) {
        case TreeRow::Root:
            lines.append({QStringLiteral("R"), landscape ? LandscapeHeaderLine() : PortraitRootText(), 0});
            break;
        case TreeRow::Group:
            lines.append({QStringLiteral("K") + SignedNumberText(row.group), p.Rubrik, 1});
            break;
        case TreeRow::Parameter:
            lines.append({QStringLiteral("sK") + SignedNumberText(row.param),
                          landscape ? ParamLine(p) : ParamLineShort(p), 2});
            break;
        }
    }
    return lines;
}

}  // namespace kembrix
