/*
 * Turns the parameter table into the lines of the grouped parameter tree. GroupedRows picks the
 * parameters of the selected installation type and decides where a group starts; BuildTreeNodes
 * gives each of its rows a key, a parent key and a text. ParamLine and ParamLineShort build on the
 * same dotted name and value column. The keys written by Key are read back by NumberFromKey, so
 * the two must change together.
 */
#include "core/TreeBuilder.h"

#include "core/Format.h"
#include "core/ParamType.h"

#include <algorithm>

namespace kembrix {

namespace {
const QString Bar = QStringLiteral("|");

// PadStr (Name, 50, "L", "."), into a line with room for the columns.
QString DottedName(const ParamRec& p)
{
    QString line;
    line.reserve(std::max<qsizetype>(p.Name.size(), 50) + 64);
    line += p.Name;
    // A name of 50 or more characters gets no dots but is not cut either, so its columns move to
    // the right.
    for (qsizetype i = p.Name.size(); i < 50; ++i)
        line += QLatin1Char('.');
    return line;
}

const QString Blank = QStringLiteral(" ");

void AppendColumn(QString& line, qint32 value, const ParamRec& p)
{
    // Skala and NachKomma come from the parameter, so its value and its limits are written in the
    // same scale.
    AppendFormatFix(line, value, p.Skala, p.NachKomma, 6, 2, Blank);
}

// The value column and the unit (padded to at least 3 characters).
void AppendValueWithUnit(QString& line, const ParamRec& p)
{
    AppendColumn(line, p.Wert, p);
    line += p.Einheit;
    for (qsizetype i = p.Einheit.size(); i < 3; ++i)
        line += QLatin1Char(' ');
}

// Prefix followed by the number as the sign position writes it.
QString Key(const char* prefix, int n)
{
    QString key = QLatin1String(prefix);
    // The blank stands where a minus would: 3 gives "K 3", -1 gives "K-1". NumberFromKey accepts
    // both.
    if (n >= 0)
        key += QLatin1Char(' ');
    return key + QString::number(n);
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
    // The blanks are fixed numbers, so a change to the column widths in ParamLine needs one here
    // too.
    return QStringLiteral("Anlage") + QString(57, QLatin1Char(' ')) + QStringLiteral("Wert")
        + QString(10, QLatin1Char(' ')) + QStringLiteral("Min.") + QString(7, QLatin1Char(' '))
        + QStringLiteral("Max.") + QString(7, QLatin1Char(' ')) + QStringLiteral("Standard");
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
    // Stops at the first non-digit, and once n has passed MaxParams * 10, so that a long run of
    // digits cannot overflow n.
    for (; pos < key.size() && key.at(pos).isDigit() && n <= MaxParams * 10LL; ++pos)
        n = n * 10 + key.at(pos).digitValue();
    return static_cast<int>(negative ? -n : n);
}

bool IsForAnlage(const ParamRec& p, const QString& selectedArt)
{
    // With nothing selected the text is empty, and an empty text is found in any string, so the
    // parameter passes.
    return p.Anlagen.contains(selectedArt, Qt::CaseSensitive);
}

QString ParamLine(const ParamRec& p)
{
    QString line = DottedName(p);
    if (IsStringType(p.Typ))
        return line + QLatin1Char(' ') + p.WertStr;
    AppendValueWithUnit(line, p);
    // The order must match the headings "Min.", "Max.", "Standard" in HeadingLine.
    for (qint32 limit : {p.Min, p.Max, p.Std}) {
        line += Bar;
        AppendColumn(line, limit, p);
    }
    return line;
}

QString ParamLineShort(const ParamRec& p)
{
    QString line = DottedName(p);
    if (IsStringType(p.Typ))
        return line + QLatin1Char(' ') + p.WertStr;
    AppendValueWithUnit(line, p);
    return line;
}

QVector<TreeRow> GroupedRows(const ParamTable& t, const VersionTable& v, const std::function<bool(int)>& include)
{
    QVector<TreeRow> rows;
    rows.reserve(t.ParamCount + 1);
    rows.append({TreeRow::Root, 0, 0});
    const QString art = v.ComboArt.SelectedText();
    // The loop's exclusive end: ParamCount 4 visits 1, 2 and 3, a count of 0 visits none, and too
    // large a count ends at MaxParams.
    const int used = std::clamp(t.ParamCount, 1, MaxParams + 1);
    QString heading;
    int groups = 0;
    for (int i = 1; i < used; ++i) {
        const ParamRec& p = t.Param[i];
        if (!IsForAnlage(p, art) || (include && !include(i)))
            continue;
        // The first parameter always opens a group, even one with an empty heading.
        if (groups == 0 || p.Rubrik != heading) {
            // Skipped parameters never get here. Headings A, B, A make three groups, but only one
            // when B is left out.
            heading = p.Rubrik;
            rows.append({TreeRow::Group, i, ++groups});
        }
        rows.append({TreeRow::Parameter, i, groups});
    }
    return rows;
}

QVector<TreeNode> BuildTreeNodes(const ParamTable& t, const VersionTable& v, const Session& s)
{
    QVector<TreeNode> nodes;
    nodes.reserve(t.ParamCount + 1);
    QString groupKey;
    for (const TreeRow& row : GroupedRows(t, v)) {
        // The root takes entry 0 and a group shares the mark of its first parameter, whereas the
        // expanded state below goes by group number.
        const bool checked = t.NodeChecked[row.param];
        switch (row.kind) {
        case TreeRow::Root:
            nodes << Node(QStringLiteral("R"), QString(), HeadingLine(), checked, true, 0);
            break;
        case TreeRow::Group:
            groupKey = Key("K", row.group);
            nodes << Node(groupKey, QStringLiteral("R"), t.Param[row.param].Rubrik, checked,
                          s.NodeExpanded[row.group], 1);
            break;
        case TreeRow::Parameter:
            // groupKey is already set, because GroupedRows puts a group row before its first
            // parameter.
            nodes << Node(Key("sK", row.param), groupKey, ParamLine(t.Param[row.param]), checked, false, 2);
            break;
        }
    }
    return nodes;
}

}  // namespace kembrix
