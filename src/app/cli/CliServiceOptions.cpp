#include "CliServiceOptions.h"

#include "CliOptions.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace kembrix {

void AddServiceOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        QCommandLineOption(QStringLiteral("format"), QString(), QStringLiteral("text|csv|json")),
        QCommandLineOption(QStringLiteral("csv"), QString(), QStringLiteral("OUT")),
        QCommandLineOption(QStringLiteral("json"), QString(), QStringLiteral("OUT")),
        QCommandLineOption(QStringLiteral("xlsx"), QString(), QStringLiteral("OUT")),
        QCommandLineOption(QStringLiteral("verify")),
        QCommandLineOption(QStringLiteral("changed-only")),
        QCommandLineOption(QStringLiteral("dry-run")),
        QCommandLineOption(QStringLiteral("complete")),
        QCommandLineOption(QStringLiteral("no-log")),
        QCommandLineOption(QStringLiteral("since"), QString(), QStringLiteral("DATE")),
    });
}

bool ReadServiceOptions(const QCommandLineParser& parser, CliOptions& o, QString& error)
{
    ServiceOptions& s = o.service;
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
        error = QStringLiteral("--format takes text, csv or json");
        return false;
    }
    if (!s.since.isEmpty() && !QDateTime::fromString(s.since, Qt::ISODate).isValid()) {
        error = QStringLiteral("--since takes a date as 2026-12-18 or 2026-12-18T14:00");
        return false;
    }
    return true;
}

bool CheckServiceCommand(const CliOptions& o, QString& error)
{
    const int outputs = int(!o.service.csv.isEmpty()) + int(!o.service.json.isEmpty()) + int(!o.service.xlsx.isEmpty());
    if (o.command == QLatin1String("export") && outputs != 1) {
        error = QStringLiteral("export needs one of --csv OUT, --json OUT, --xlsx OUT");
        return false;
    }
    if (o.service.verify && o.command != QLatin1String("send")) {
        error = QStringLiteral("--verify belongs to send");
        return false;
    }
    if ((o.service.changedOnly || o.service.dryRun) && o.command != QLatin1String("send")) {
        error = QStringLiteral("--changed-only and --dry-run belong to send");
        return false;
    }
    // A dry run writes nothing, so there is nothing to read back.
    if (o.service.dryRun && (o.service.changedOnly || o.service.verify)) {
        error = QStringLiteral("--dry-run writes nothing: not with --changed-only or --verify");
        return false;
    }
    if (o.service.complete && o.command != QLatin1String("import")) {
        error = QStringLiteral("--complete belongs to import");
        return false;
    }
    return true;
}

}  // namespace kembrix
