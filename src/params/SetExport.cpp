/*
 * Writes the table's values as CSV, sheet cells or JSON. Each output walks the entries in table
 * order, skips those Exported rejects and lets RowOf reduce a parameter to display strings, so the
 * formats agree on what is known, changed and shown. The CSV line and the sheet row list their
 * cells by hand in the order of ExportColumns, so a new column must be added in all three places.
 */
#include "params/SetExport.h"

#include "core/ValueStates.h"
#include "params/Csv.h"
#include "params/ParamValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kembrix {

namespace {

struct ExportRow {
    QString group, name, ident, value, unit, min, max, std;
    bool known = true;  // false: value, raw value and "changed" are left empty
    bool changed = false;
    QString help, raw, source;
};

ExportRow RowOf(const ParamRec& p)
{
    const bool text = IsTextParam(p);
    ExportRow r;
    r.group = p.Rubrik;
    r.name = p.Name;
    r.ident = p.Ident;
    // Without a value the default and the limits are still filled, because they come from the
    // definition.
    r.known = HasValue(p);
    if (r.known)
        r.value = DisplayValue(p);
    r.unit = p.Einheit.trimmed();
    if (!text) {
        r.min = DisplayNumber(p.Min, p);
        r.max = DisplayNumber(p.Max, p);
        if (r.known)
            r.raw = QString::number(p.Wert);
    }
    r.std = DisplayDefault(p);
    // known is tested first: an entry without a value would otherwise compare whatever it happens
    // to hold with the default.
    r.changed = r.known && ChangedFromDefault(p);
    r.help = p.Hilfetext;
    r.source = SourceName(p.State);
    return r;
}

QString ChangedCell(const ExportRow& r)
{
    if (!r.known)
        return QString();
    return r.changed ? QStringLiteral("ja") : QStringLiteral("nein");
}

// The installation type the set holds: entry 0 keeps its number; the selected one when the
// number names none.
QString InstallationTypeOfSet(const Globals& g)
{
    // The range test keeps items[n] within the list: with 3 types, 0..2 index it, while -1 or 3
    // fall back to the selection, as does an entry 0 with an empty Adr.
    const int n = g.Param[0].Wert;
    return n >= 0 && n < g.ComboArt.items.size() && !g.Param[0].Adr.isEmpty() ? g.ComboArt.items[n]
                                                                                : g.ComboArt.SelectedText();
}

ExportCell TextCell(const QString& text) { return ExportCell{text, std::nullopt, 0}; }

// A number in display units ("21.5", "-3") with as many decimals as it shows; anything that is
// no number stays text.
ExportCell Cell(const QString& shown, bool number)
{
    bool ok = false;
    const double value = shown.toDouble(&ok);
    if (!number || !ok)
        return TextCell(shown);
    // "21.5" has its point at 2 and size 4, giving 1 decimal; "-3" has no point and gives 0.
    const qsizetype point = shown.indexOf(QLatin1Char('.'));
    return ExportCell{shown, value, point < 0 ? 0 : int(shown.size() - point - 1)};
}

// Entry 0 is the installation type and goes out even when its box is not set.
bool Exported(const Globals& g, int i, ExportedEntries which)
{
    return i == 0 || which == ExportedEntries::All || g.NodeChecked[i];
}

}  // namespace

QString SourceName(ValueState state)
{
    // There is no default branch, so a compiler can warn about a state added to the enum but not
    // here; Unknown leaves the switch for the shared name below.
    switch (state) {
    case ValueState::Read: return QStringLiteral("gelesen");
    case ValueState::Loaded: return QStringLiteral("Datei");
    case ValueState::Edited: return QStringLiteral("geändert");
    case ValueState::Default: return QStringLiteral("Standard");
    case ValueState::Unknown: break;
    }
    return UnknownSourceName();
}

QString UnknownSourceName() { return QStringLiteral("unbekannt"); }

QStringList ExportColumns()
{
    // Positions matter: SetAsCsv addresses Wert as 3 and Standard as 7.
    return {QStringLiteral("Rubrik"),    QStringLiteral("Name"),     QStringLiteral("Ident"),
            QStringLiteral("Wert"),      QStringLiteral("Einheit"),  QStringLiteral("Min"),
            QStringLiteral("Max"),       QStringLiteral("Standard"), QStringLiteral("Geändert"),
            QStringLiteral("Hilfetext"), QStringLiteral("Rohwert"),  QStringLiteral("Quelle")};
}

QString ExportComment(const QString& version, const QString& art)
{
    // Both names go into one arg call, so a "%2" inside a version name is not replaced by the
    // type.
    return QStringLiteral("# Version: %1  Anlageart: %2").arg(version, art);
}

QString SetAsCsv(const Globals& g, ExportedEntries which)
{
    QString out = CsvLine({ExportComment(g.ComboVN.SelectedText(), InstallationTypeOfSet(g))});
    out += CsvLine(ExportColumns());
    for (int i = 0; i < g.ParamCount; ++i) {
        if (!Exported(g, i, which))
            continue;
        const ExportRow r = RowOf(g.Param[i]);
        const bool text = IsTextParam(g.Param[i]);
        // A known text is flagged for quoting even when it is empty, which tells it from an
        // unknown value.
        QVector<bool> quoted(ExportColumns().size(), false);
        quoted[3] = text && r.known;  // Wert (an unknown value stays an empty field)
        quoted[7] = text;             // Standard
        out += CsvLine({r.group, r.name, r.ident, r.value, r.unit, r.min, r.max, r.std, ChangedCell(r), r.help,
                        r.raw, r.source},
                       quoted);
    }
    return out;
}

ExportSheet SetAsSheet(const Globals& g, ExportedEntries which)
{
    ExportSheet sheet;
    sheet.comment = ExportComment(g.ComboVN.SelectedText(), InstallationTypeOfSet(g));
    sheet.columns = ExportColumns();
    for (int i = 0; i < g.ParamCount; ++i) {
        if (!Exported(g, i, which))
            continue;
        const ExportRow r = RowOf(g.Param[i]);
        // Decided by the parameter's type, not by its content: a text such as "007" stays text and
        // keeps its zeros.
        const bool number = !IsTextParam(g.Param[i]);
        sheet.rows << QVector<ExportCell>{TextCell(r.group), TextCell(r.name), TextCell(r.ident),
                                          Cell(r.value, number), TextCell(r.unit), Cell(r.min, number),
                                          Cell(r.max, number), Cell(r.std, number), TextCell(ChangedCell(r)),
                                          TextCell(r.help), Cell(r.raw, number), TextCell(r.source)};
    }
    return sheet;
}

QString SetAsJson(const Globals& g, ExportedEntries which)
{
    QJsonArray params;
    for (int i = 0; i < g.ParamCount; ++i) {
        if (!Exported(g, i, which))
            continue;
        const ParamRec& p = g.Param[i];
        const ExportRow r = RowOf(p);
        // A value the set does not have is null, not a stand-in.
        const QJsonValue unknown(QJsonValue::Null);
        QJsonObject o{{QStringLiteral("group"), r.group},
                      {QStringLiteral("name"), r.name},
                      {QStringLiteral("ident"), r.ident},
                      {QStringLiteral("value"), r.known ? QJsonValue(r.value) : unknown},
                      {QStringLiteral("unit"), r.unit},
                      {QStringLiteral("default"), r.std},
                      {QStringLiteral("changed"), r.known ? QJsonValue(r.changed) : unknown},
                      {QStringLiteral("help"), r.help},
                      {QStringLiteral("source"), r.source}};
        // A missing raw key means a text parameter, a null one a number whose value is unknown.
        // raw is a JSON number, while value, min and max are strings in display units.
        if (!IsTextParam(p)) {
            o.insert(QStringLiteral("min"), r.min);
            o.insert(QStringLiteral("max"), r.max);
            o.insert(QStringLiteral("raw"), r.known ? QJsonValue(p.Wert) : unknown);
        }
        params << o;
    }
    const QJsonObject root{{QStringLiteral("version"), g.ComboVN.SelectedText()},
                           {QStringLiteral("art"), InstallationTypeOfSet(g)},
                           {QStringLiteral("parameters"), params}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

}  // namespace kembrix
