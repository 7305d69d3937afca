#include "CliServiceOptions.h"

#include "CliOptions.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace kembrix {

bool ReadServiceOptions(const QCommandLineParser& parser, CliOptions& o, QString& error)
{
    ServiceOptions& s = o.service;
    if (parser.isSet(QStringLiteral("format")))
        s.format = parser.value(QStringLiteral("format"));
    s.csv = parser.value(QStringLiteral("csv"));
    s.json = parser.value(QStringLiteral("json"));
    s.verify = parser.isSet(QStringLiteral("verify"));
    s.complete = parser.isSet(QStringLiteral("complete"));
    s.noLog = parser.isSet(QStringLiteral("no-log"));
    s.since = parser.value(QStringLiteral("since"));
    if (s.format != QLatin1String("text") && s.format != QLatin1String("csv") && s.format != QLatin1String("json")) {
        error = QStringLiteral("--format braucht text, csv oder json");
        return false;
    }
    if (!s.since.isEmpty() && !QDateTime::fromString(s.since, Qt::ISODate).isValid()) {
        error = QStringLiteral("--since braucht ein Datum wie 2026-12-18 oder 2026-12-18T14:00");
        return false;
    }
    return true;
}

bool CheckServiceCommand(const CliOptions& o, QString& error)
{
    if (o.command == QLatin1String("export") && o.service.csv.isEmpty() == o.service.json.isEmpty()) {
        error = QStringLiteral("export braucht --csv OUT oder --json OUT");
        return false;
    }
    return true;
}

}  // namespace kembrix
