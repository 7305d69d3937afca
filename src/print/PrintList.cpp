#include "print/PrintList.h"

#include "core/TreeBuilder.h"
#include "params/ParamValues.h"

namespace kembrix {

QString LandscapeHeaderLine()
{
    return QStringLiteral("Anlage") + QString(54, QLatin1Char(' ')) + QStringLiteral("Wert")
        + QString(11, QLatin1Char(' ')) + QStringLiteral("Min.") + QString(7, QLatin1Char(' '))
        + QStringLiteral("Max.") + QString(6, QLatin1Char(' ')) + QStringLiteral("Standard");
}

QString PortraitRootText()
{
    return QStringLiteral("Anlage");
}

QVector<PrintLine> MakePrintLines(const Globals& g, bool landscape)
{
    const auto printed = [&g](int i) {
        return g.NodeChecked[i] && (!g.OnlyChangedShown || ChangedFromDefault(g.Param[i]));
    };
    QVector<PrintLine> lines;
    for (const TreeRow& row : GroupedRows(g, printed)) {
        const ParamRec& p = g.Param[row.param];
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
