/*
 * Fills o.service from the parsed command line and refuses values or combinations that make no
 * sense. ReadServiceOptions judges each option by itself; CheckServiceCommand also looks at
 * o.command, so it needs both o.command and o.service set before the call. Both return false with
 * a German sentence in error, and leave error untouched on success.
 */
#include "CliServiceOptions.h"

#include "CliOptions.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace kembrix {

bool ReadServiceOptions(const QCommandLineParser& parser, CliOptions& o, QString& error)
{
    ServiceOptions& s = o.service;
    // Assigned only when given, so that the member's default "text" survives; an empty value would
    // fail the check below.
    if (parser.isSet(QStringLiteral("format")))
        s.format = parser.value(QStringLiteral("format"));
    s.csv = parser.value(QStringLiteral("csv"));
    s.json = parser.value(QStringLiteral("json"));
    s.xlsx = parser.value(QStringLiteral("xlsx"));
    s.verify = parser.isSet(QStringLiteral("verify"));
    s.changedOnly = parser.isSet(QStringLiteral("changed-only"));
    s.dryRun = parser.isSet(QStringLiteral("dry-run"));
    s.complete = parser.isSet(QStringLiteral("complete"));
    s.noLog = parser.isSet(QStringLiteral("no-log"));
    s.since = parser.value(QStringLiteral("since"));
    if (s.format != QLatin1String("text") && s.format != QLatin1String("csv") && s.format != QLatin1String("json")) {
        error = QStringLiteral("--format braucht text, csv oder json");
        return false;
    }
    // An empty text counts as "no limit" and skips the date check.
    if (!s.since.isEmpty() && !QDateTime::fromString(s.since, Qt::ISODate).isValid()) {
        error = QStringLiteral("--since braucht ein Datum wie 2026-12-18 oder 2026-12-18T14:00");
        return false;
    }
    return true;
}

bool CheckServiceCommand(const CliOptions& o, QString& error)
{
    // Counts the targets named: none gives 0, --csv with --json gives 2, and export accepts
    // neither.
    const int outputs = int(!o.service.csv.isEmpty()) + int(!o.service.json.isEmpty()) + int(!o.service.xlsx.isEmpty());
    if (o.command == QLatin1String("export") && outputs != 1) {
        error = QStringLiteral("export braucht --csv OUT, --json OUT oder --xlsx OUT");
        return false;
    }
    // A dry run writes nothing, so there is nothing to read back.
    if (o.service.dryRun && (o.service.changedOnly || o.service.verify)) {
        error = QStringLiteral("--dry-run schreibt nichts: nicht mit --changed-only oder --verify");
        return false;
    }
    return true;
}

}  // namespace kembrix
