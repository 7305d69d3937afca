#pragma once
// The result of an exchange command as kembrix-cli prints it on standard output: one row per
// checked parameter and a header with the controller, the line, the counts and the time taken,
// as plain lines (get, set), JSON or CSV (--format).

#include <QString>
#include <QVector>

namespace kembrix {

struct CommandResult;
struct ParamTable;
struct VerifyResult;

// Outcomes of a row, as the machine-readable forms name them.
namespace Outcome {
inline const QString Ok = QStringLiteral("ok");
inline const QString Failed = QStringLiteral("failed");
inline const QString Different = QStringLiteral("different");
inline const QString NotSent = QStringLiteral("not sent");
}  // namespace Outcome

struct ResultRow {
    QString ident;
    QString name;
    QString value;            // the PC's value (receive, get: the value read), displayed; empty: none
    QString controllerValue;  // compare, set, send --verify: what the controller holds; empty: not read
    QString unit;
    QString outcome;
    QString error;
};

struct CliResult {
    QString command;
    QString version;  // the controller version selected at the end
    QString art;
    QString device;
    int address = 0;
    QString result;   // the command's closing line ("Empfangen beendet", ...)
    qint64 elapsedMs = 0;
    QVector<ResultRow> rows;

    int Count(const QString& outcome) const;
};

// The rows of each command's checked parameters, from what its loop reported.
QVector<ResultRow> ReceiveRows(const ParamTable& g, const CommandResult& r);
QVector<ResultRow> SendRows(const ParamTable& g, const CommandResult& r);
QVector<ResultRow> CompareRows(const ParamTable& g, const CommandResult& r);
QVector<ResultRow> VerifyRows(const ParamTable& g, const VerifyResult& v);

// The plain form: one line per row, "IDENT = VALUE UNIT" and what went wrong.
QString ResultText(const CliResult& result);
// An object: command, version, art, device, address, result, elapsedMs, counts (ok, failed,
// different, notSent) and parameters (ident, name, value, controllerValue, unit, outcome,
// error; null where there is none).
QString ResultJson(const CliResult& result);
// A comment line with the header, the headings, a row per parameter; ";" between fields.
QString ResultCsv(const CliResult& result);

}  // namespace kembrix
