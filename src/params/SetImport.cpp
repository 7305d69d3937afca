/*
 * Reads an exported set in two phases, so that a bad row can't leave the table half changed.
 * ImportSet finds the heading row and notes the column positions, then hands each data row to a
 * RowChecker, which pairs it with a table entry and puts the checked value aside or records a
 * problem. Only when no problem was recorded are the entries marked unknown and the values put
 * aside written over them. ReadImportOrigin works separately on the comment rows before the
 * heading.
 */
#include "params/SetImport.h"

#include "core/ValueStates.h"
#include "params/SetExport.h"
#include "params/ParamValues.h"

#include <QHash>
#include <QRegularExpression>

namespace kembrix {

namespace {

// A row without fields counts as data, so below the heading it is reported for its missing Ident.
bool IsComment(const CsvRow& row)
{
    return !row.fields.isEmpty() && row.fields.first().startsWith(QLatin1Char('#'));
}

// Positions in the heading row, -1 for a column that isn't there. Ident and Wert are required;
// without Rohwert the value in Wert stands alone.
struct Columns {
    int ident = -1;
    int value = -1;
    int raw = -1;
    int source = -1;
};

// Starts as a copy of the entry's number and text. The check replaces the one that fits the
// parameter's type, and the other is written back as it was.
struct Staged {
    int entry = 0;
    qint32 wert = 0;
    QString text;
};

class RowChecker {
public:
    RowChecker(const ParamTable& g, Columns c) : g_(g), c_(c) {}

    void Check(const CsvRow& row)
    {
        line_ = row.line;
        const QString ident = Field(row, c_.ident).trimmed();
        if (ident.isEmpty())
            return Fail(QStringLiteral("Ident fehlt"));
        // Claims the entry before the source is looked at, so that a row with an unknown value
        // still uses up its place among entries of the same Ident.
        const int entry = NextEntry(ident);
        if (entry < 0)
            return;
        // An export names a value the set did not have: the parameter is not in the file.
        if (Field(row, c_.source).trimmed() == UnknownSourceName())
            return;
        const ParamRec& p = g_.Param[entry];
        Staged s{entry, p.Wert, p.WertStr};
        const QString value = Field(row, c_.value);
        if (IsTextParam(p) ? CheckText(p, value, s) : CheckNumber(p, value, Field(row, c_.raw), s))
            staged << s;
    }

    QVector<ImportProblem> problems;
    QVector<Staged> staged;

private:
    static QString Field(const CsvRow& row, int column)
    {
        return column >= 0 && column < row.fields.size() ? row.fields[column] : QString();
    }

    void Fail(const QString& message) { problems << ImportProblem{line_, message}; }

    // Counts the rows already matched per Ident. If entries 4 and 9 share one, the first row gets
    // 4, the second skips one match and gets 9, and a third is a problem.
    int NextEntry(const QString& ident)
    {
        int skip = used_.value(ident, 0);
        bool any = false;
        for (int i = 0; i < g_.ParamCount; ++i) {
            if (g_.Param[i].Ident != ident)
                continue;
            any = true;
            if (skip-- == 0) {
                used_[ident] += 1;
                return i;
            }
        }
        Fail(any ? QStringLiteral("Ident \"%1\" kommt öfter vor als in den Definitionen").arg(ident)
                 : QStringLiteral("unbekannter Ident \"%1\"").arg(ident));
        return -1;
    }

    bool CheckText(const ParamRec& p, const QString& value, Staged& s)
    {
        const QString problem = TextValueProblem(value, p);
        if (!problem.isEmpty()) {
            Fail(problem);
            return false;
        }
        s.text = value;
        return true;
    }

    bool CheckNumber(const ParamRec& p, const QString& value, const QString& raw, Staged& s)
    {
        QString why;
        const std::optional<qint32> typed = ParseDisplayNumber(value, p, why);
        if (!typed) {
            Fail(why);
            return false;
        }
        // If an entry shows both 230 and 234 as 2.3, a row with Wert 2.3 and Rohwert 234 keeps
        // 234. With Wert changed to 2.5 the two no longer show alike, and the typed value is
        // taken.
        s.wert = *typed;
        // The stored value wins as long as it shows as the value in the Wert column.
        bool ok = false;
        const qint32 stored = raw.trimmed().toInt(&ok);
        if (ok && DisplayNumber(stored, p) == DisplayNumber(*typed, p))
            s.wert = stored;
        // Tested after the choice between the two columns, because the number to be written is the
        // one that must fit.
        if (OutOfRange(s.wert, p)) {
            Fail(OutOfRangeText(s.wert, p));
            return false;
        }
        return true;
    }

    const ParamTable& g_;
    Columns c_;
    int line_ = 0;
    QHash<QString, int> used_;
};

}  // namespace

ImportOrigin ReadImportOrigin(const CsvTable& table)
{
    static const QRegularExpression origin(QStringLiteral("Version:\\s*(.*?)\\s+Anlageart:\\s*(.*?)\\s*$"));
    ImportOrigin o;
    for (const CsvRow& row : table.rows) {
        if (!IsComment(row))
            break;
        // Joined again so that the pattern sees one text even if the comment was split at
        // semicolons. Of several matching rows the last one counts.
        const QRegularExpressionMatch m = origin.match(row.fields.join(QLatin1Char(';')));
        if (m.hasMatch()) {
            o.version = m.captured(1);
            o.art = m.captured(2);
        }
    }
    return o;
}

// An empty result means the set was applied. A heading without data rows is valid too and leaves
// every entry from 1 on unknown.
QVector<ImportProblem> ImportSet(ParamTable& g, const CsvTable& table)
{
    int r = 0;
    while (r < table.rows.size() && IsComment(table.rows[r]))
        ++r;
    if (r == table.rows.size())
        return {ImportProblem{1, QStringLiteral("keine Kopfzeile mit den Spalten Ident und Wert")}};
    const CsvRow& header = table.rows[r];
    Columns c;
    c.ident = int(header.fields.indexOf(QStringLiteral("Ident")));
    c.value = int(header.fields.indexOf(QStringLiteral("Wert")));
    c.raw = int(header.fields.indexOf(QStringLiteral("Rohwert")));
    c.source = int(header.fields.indexOf(QStringLiteral("Quelle")));
    if (c.ident < 0 || c.value < 0)
        return {ImportProblem{header.line, QStringLiteral("die Kopfzeile braucht die Spalten Ident und Wert")}};

    RowChecker checker(g, c);
    for (++r; r < table.rows.size(); ++r) {
        if (!IsComment(table.rows[r]))
            checker.Check(table.rows[r]);
    }
    if (!checker.problems.isEmpty())
        return checker.problems;
    // The set is what the rows give: a parameter without a row has no value.
    for (int i = 1; i < g.ParamCount; ++i)
        MarkUnknown(g.Param[i]);
    // Must follow the marking, which would otherwise wipe out these values. Entry 0 isn't marked,
    // so without a row it keeps what it had.
    for (const Staged& s : checker.staged) {
        SetNumber(g.Param[s.entry], s.wert, ValueState::Loaded);
        SetText(g.Param[s.entry], s.text, ValueState::Loaded);
    }
    return {};
}

}  // namespace kembrix
