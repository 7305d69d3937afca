#include "core/TreeBuilder.h"

#include "params/Format.h"

#include <algorithm>

namespace kembrix {

namespace {
const QString Bar = QStringLiteral("|");

bool IsStringType(const ParamRec& p)
{
    return p.Typ.left(6) == QLatin1String("string");
}

QString DottedName(const ParamRec& p)
{
    return PadStr(p.Name, 50, QStringLiteral("L"), QStringLiteral("."));
}

QString ValueWithUnit(const ParamRec& p)
{
    return FormatColumn(p.Wert, p.Skala, p.NachKomma)
        + PadStr(p.Einheit, 3, QStringLiteral("L"), QStringLiteral(" "));
}

TreeNode Node(const QString& key, const QString& parent, const QString& text, bool checked,
              bool expanded, int level)
{
    TreeNode n;
    n.key = key;
    n.parentKey = parent;
    n.text = text;
    n.checked = checked;
    n.expanded = expanded;
    n.level = level;
    return n;
}
}  // namespace

QString HeadingLine()
{
    return QStringLiteral("Anlage") + QString(57, QLatin1Char(' ')) + QStringLiteral("Wert")
        + QString(10, QLatin1Char(' ')) + QStringLiteral("Min.") + QString(7, QLatin1Char(' '))
        + QStringLiteral("Max.") + QString(7, QLatin1Char(' ')) + QStringLiteral("Standard");
}

QString SignedNumberText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

int NumberFromKey(const QString& key)
{
    int pos = 0;
    if (key.startsWith(QLatin1String("sK")))
        pos = 2;
    else if (key.startsWith(QLatin1Char('K')))
        pos = 1;
    else
        return 0;
    while (pos < key.size() && key.at(pos) == QLatin1Char(' '))
        ++pos;
    const bool negative = pos < key.size() && key.at(pos) == QLatin1Char('-');
    if (negative)
        ++pos;
    qint64 n = 0;
    for (; pos < key.size() && key.at(pos).isDigit() && n <= MaxParams * 10LL; ++pos)
        n = n * 10 + key.at(pos).digitValue();
    return static_cast<int>(negative ? -n : n);
}

bool IsForAnlage(const ParamRec& p, const QString& selectedArt)
{
    return p.Anlagen.contains(selectedArt, Qt::CaseSensitive);
}

QString ParamLine(const ParamRec& p)
{
    if (IsStringType(p))
        return DottedName(p) + QLatin1Char(' ') + p.WertStr;
    return DottedName(p) + ValueWithUnit(p) + Bar + FormatColumn(p.Min, p.Skala, p.NachKomma) + Bar
        + FormatColumn(p.Max, p.Skala, p.NachKomma) + Bar + FormatColumn(p.Std, p.Skala, p.NachKomma);
}

QString ParamLineShort(const ParamRec& p)
{
    if (IsStringType(p))
        return DottedName(p) + QLatin1Char(' ') + p.WertStr;
    return DottedName(p) + ValueWithUnit(p);
}

QVector<TreeNode> BuildTreeNodes(const Globals& g)
{
    QVector<TreeNode> nodes;
    nodes << Node(QStringLiteral("R"), QString(), HeadingLine(), g.NodeChecked[0], true, 0);
    const QString art = g.ComboArt.SelectedText();
    const int used = std::clamp(g.ParamCount, 1, MaxParams + 1);
    QString heading;
    QString groupKey;
    int groups = 0;
    for (int i = 1; i < used; ++i) {
        const ParamRec& p = g.Param[i];
        if (!IsForAnlage(p, art))
            continue;
        // The first shown parameter always opens a group, even one with an empty heading.
        if (groupKey.isEmpty() || p.Rubrik != heading) {
            heading = p.Rubrik;
            ++groups;
            groupKey = QLatin1Char('K') + SignedNumberText(groups);
            nodes << Node(groupKey, QStringLiteral("R"), p.Rubrik, g.NodeChecked[i],
                          g.NodeExpanded[groups], 1);
        }
        nodes << Node(QStringLiteral("sK") + SignedNumberText(i), groupKey, ParamLine(p),
                      g.NodeChecked[i], false, 2);
    }
    return nodes;
}

}  // namespace kembrix
