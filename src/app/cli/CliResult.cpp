/*
 * Turns what an exchange reported into rows and renders those rows as text, JSON or CSV. The four
 * row builders share CheckedRows, which walks the table and leaves each builder to set value and
 * outcome for one parameter; the printed counts are then taken from the finished rows. The
 * builders read values from the table as it is when they are called, so they belong after the
 * exchange and before any other change to it.
 */
#include "CliResult.h"

#include "core/ParamTable.h"
#include "core/ValueStates.h"
#include "exchange/Exchange.h"
#include "exchange/SendChanged.h"
#include "exchange/Verify.h"
#include "params/Csv.h"
#include "params/ParamValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace kembrix {

namespace {
// "21.0 °C"; a unit of "-" is none.
QString WithUnit(const QString& value, const QString& unit)
{
    return unit.isEmpty() || unit == QLatin1String("-") ? value : value + QLatin1Char(' ') + unit;
}

// A difference reads "HK1_T = 21.0 °C  abweichend, Regler: 20.5 °C". Whatever is not ok, different
// or not sent falls through to the error form, "HK1_T: Fehler (nicht gelesen)", or just "HK1_T:
// Fehler" without a reason.
QString TextLine(const ResultRow& r)
{
    const QString shown = r.ident + QStringLiteral(" = ") + WithUnit(r.value, r.unit);
    if (r.outcome == Outcome::Ok)
        return shown;
    if (r.outcome == Outcome::Different)
        return shown + QStringLiteral("  abweichend, Regler: ") + WithUnit(r.controllerValue, r.unit);
    if (r.outcome == Outcome::NotSent)
        return shown + QStringLiteral("  nicht gesendet");
    return r.ident + QStringLiteral(": Fehler") + (r.error.isEmpty() ? QString() : QStringLiteral(" (") + r.error + QLatin1Char(')'));
}

// Fills only what the definition knows. Outcome and values stay empty until the caller sets them.
ResultRow RowOf(const ParamRec& p)
{
    ResultRow r;
    r.ident = p.Ident;
    r.name = p.Name;
    r.unit = p.Einheit.trimmed();
    return r;
}

// Calls outcome(index, row) for each checked parameter in table order. The template parameter
// Outcome hides the namespace of the same name in here, so the outcome constants cannot be named
// in this body.
template <typename Outcome>
QVector<ResultRow> CheckedRows(const ParamTable& g, Outcome outcome)
{
    QVector<ResultRow> rows;
    for (int i = 1; i < g.ParamCount; ++i) {
        if (!g.NodeChecked[i])
            continue;
        ResultRow row = RowOf(g.Param[i]);
        outcome(i, row);
        rows << row;
    }
    return rows;
}

// The text reported for index i wins over otherwise, which fills in when the exchange recorded
// none. An empty otherwise leaves the row failed without a reason.
void Fail(ResultRow& row, const CommandResult& r, int i, const QString& otherwise)
{
    row.outcome = Outcome::Failed;
    row.error = r.errors.value(i, otherwise);
}

// Keeps "no value" apart from a text in JSON: an empty string is written as null.
QJsonValue OrNull(const QString& text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }
}  // namespace

// Compares the outcome strings exactly. Each row builder sets one of the four outcomes, so the
// four counts add up to the number of rows.
int CliResult::Count(const QString& outcome) const
{
    return int(std::count_if(rows.begin(), rows.end(), [&](const ResultRow& r) { return r.outcome == outcome; }));
}

QVector<ResultRow> ReceiveRows(const ParamTable& g, const CommandResult& r)
{
    return CheckedRows(g, [&](int i, ResultRow& row) {
        // A checked parameter that was not read counts as failed, even if no error was recorded
        // for it. Its value stays empty, so an older value in the table is not shown as if it had
        // just been read.
        if (!r.done.contains(i))
            return Fail(row, r, i, QStringLiteral("nicht gelesen"));
        row.value = DisplayValue(g.Param[i]);
        row.outcome = Outcome::Ok;
    });
}

QVector<ResultRow> SendRows(const ParamTable& g, const CommandResult& r)
{
    return CheckedRows(g, [&](int i, ResultRow& row) {
        // The value is filled in before the outcome is known, so failed and unsent rows still show
        // what the PC holds.
        if (HasValue(g.Param[i]))
            row.value = DisplayValue(g.Param[i]);
        if (r.failed.contains(i))
            return Fail(row, r, i, QString());
        // In neither failed nor done means the send did not reach it or had nothing to send. The
        // second case gets the reason "kein Wert" below.
        row.outcome = r.done.contains(i) ? Outcome::Ok : Outcome::NotSent;
        if (r.withoutValue.contains(i))
            row.error = QStringLiteral("kein Wert");
    });
}

QVector<ResultRow> CompareRows(const ParamTable& g, const CommandResult& r)
{
    QHash<int, QString> controller;  // the parameters listed as different: the controller's value
    for (const DifferenceText& d : DifferenceTexts(g, r.differing))
        controller.insert(d.index, d.controller);
    return CheckedRows(g, [&](int i, ResultRow& row) {
        if (HasValue(g.Param[i]))
            row.value = DisplayValue(g.Param[i]);
        if (r.failed.contains(i))
            return Fail(row, r, i, QString());
        // Asked before done, so a parameter that is in both lists is reported as different and not
        // as ok.
        if (controller.contains(i)) {
            row.controllerValue = controller.value(i);
            row.outcome = Outcome::Different;
        } else if (r.done.contains(i)) {
            // Compared and not listed as different, so the PC's displayed value stands for the
            // controller's too.
            row.controllerValue = row.value;
            row.outcome = Outcome::Ok;
        } else {
            // Not compared: no value on the PC, or the compare ended before it.
            row.outcome = Outcome::NotSent;
            if (r.withoutValue.contains(i))
                row.error = QStringLiteral("kein Wert");
        }
    });
}

QVector<ResultRow> VerifyRows(const ParamTable& g, const VerifyResult& v)
{
    return CheckedRows(g, [&](int i, ResultRow& row) {
        if (HasValue(g.Param[i]))
            row.value = DisplayValue(g.Param[i]);
        // Stays empty if the parameter was not read back, which JSON shows as null.
        row.controllerValue = v.readBack.value(i);
        // The tests run from the earliest stage to the latest: send failed, not sent, read back
        // but different, not read back, and last ok. A parameter is therefore ok only if it was
        // sent, was read back and has no mismatch.
        if (v.send.failed.contains(i))
            return Fail(row, v.send, i, QString());
        if (!v.send.done.contains(i)) {
            row.outcome = Outcome::NotSent;
            if (v.send.withoutValue.contains(i))
                row.error = QStringLiteral("kein Wert");
        } else if (std::any_of(v.mismatches.begin(), v.mismatches.end(),
                               [i](const VerifyMismatch& m) { return m.index == i; })) {
            row.outcome = Outcome::Different;
        } else if (!v.readBack.contains(i)) {
            // The write went through but nothing confirms it, so this is a failure and not a
            // success.
            row.outcome = Outcome::Failed;
            row.error = v.errors.value(i, QStringLiteral("nicht zurückgelesen"));
        } else {
            row.outcome = Outcome::Ok;
        }
    });
}

QString ResultText(const CliResult& result)
{
    QString text;
    for (const ResultRow& r : result.rows)
        text += TextLine(r) + QLatin1Char('\n');
    return text;
}

QString ResultJson(const CliResult& result)
{
    QJsonArray params;
    for (const ResultRow& r : result.rows) {
        params << QJsonObject{{QStringLiteral("ident"), r.ident},
                              {QStringLiteral("name"), r.name},
                              {QStringLiteral("value"), OrNull(r.value)},
                              {QStringLiteral("controllerValue"), OrNull(r.controllerValue)},
                              {QStringLiteral("unit"), r.unit},
                              {QStringLiteral("outcome"), r.outcome},
                              {QStringLiteral("error"), OrNull(r.error)}};
    }
    // The key is "notSent", while a row's outcome carries the constant's text "not sent". Scripts
    // that read the JSON depend on both spellings.
    const QJsonObject counts{{QStringLiteral("ok"), result.Count(Outcome::Ok)},
                             {QStringLiteral("failed"), result.Count(Outcome::Failed)},
                             {QStringLiteral("different"), result.Count(Outcome::Different)},
                             {QStringLiteral("notSent"), result.Count(Outcome::NotSent)}};
    const QJsonObject root{{QStringLiteral("command"), result.command},
                           {QStringLiteral("version"), result.version},
                           {QStringLiteral("art"), result.art},
                           {QStringLiteral("device"), result.device},
                           {QStringLiteral("address"), result.address},
                           {QStringLiteral("result"), result.result},
                           {QStringLiteral("elapsedMs"), result.elapsedMs},
                           {QStringLiteral("counts"), counts},
                           {QStringLiteral("parameters"), params}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

QString ResultCsv(const CliResult& result)
{
    // The multi-argument arg call fills %1 to %4 in one step and the later calls fill the rest in
    // rising order, so the calls must keep the order of the place numbers.
    const QString header =
        QStringLiteral("# Befehl: %1  Version: %2  Anlageart: %3  Gerät: %4  Adresse: %5  Ergebnis: %6  "
                       "ok: %7  failed: %8  different: %9  not sent: %10  Dauer: %11 ms")
            .arg(result.command, result.version, result.art, result.device)
            .arg(result.address)
            .arg(result.result)
            .arg(result.Count(Outcome::Ok))
            .arg(result.Count(Outcome::Failed))
            .arg(result.Count(Outcome::Different))
            .arg(result.Count(Outcome::NotSent))
            .arg(result.elapsedMs);
    QString out = CsvLine({header});
    // These headings and the fields of each row below must keep the same order and number.
    out += CsvLine({QStringLiteral("Ident"), QStringLiteral("Name"), QStringLiteral("Wert"), QStringLiteral("Regler"),
                    QStringLiteral("Einheit"), QStringLiteral("Ergebnis"), QStringLiteral("Fehler")});
    for (const ResultRow& r : result.rows)
        out += CsvLine({r.ident, r.name, r.value, r.controllerValue, r.unit, r.outcome, r.error});
    // On a terminal the lines end with LF only, as diff's CSV.
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace kembrix
