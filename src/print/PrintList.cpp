/*
 * Builds the printout as a flat list of lines whose level alone carries the tree: the root first,
 * then a heading before each run of parameters that share a Rubrik. Parameters are filtered before
 * headings are formed, so a heading appears only with a printed parameter below it. Orientation
 * changes the texts, not which lines there are.
 */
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
    QVector<PrintLine> lines;
    lines.append({QStringLiteral("R"), landscape ? LandscapeHeaderLine() : PortraitRootText(), 0});
    const QString art = g.ComboArt.SelectedText();
    QString heading;
    bool inGroup = false;  // an empty Rubrik still opens a group of its own
    int group = 0;
    for (int i = 1; i < g.ParamCount && i <= MaxParams; ++i) {
        const ParamRec& p = g.Param[i];
        if (!IsForAnlage(p, art) || !g.NodeChecked[i] || (g.OnlyChangedShown && !ChangedFromDefault(p)))
            continue;
        // Printed parameters with the Rubriken A, A, B, A give three groups: A with number 1, B
        // with 2, A with 3.
        if (!inGroup || p.Rubrik != heading) {
            heading = p.Rubrik;
            inGroup = true;
            ++group;
            lines.append({QStringLiteral("K") + SignedNumberText(group), p.Rubrik, 1});
        }
        lines.append({QStringLiteral("sK") + SignedNumberText(i),
                      landscape ? ParamLine(p) : ParamLineShort(p), 2});
    }
    return lines;
}

}  // namespace kembrix
