#include "exchange/ServiceLog.h"

#include "core/FileNames.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/InputFile.h"
#include "link/ReportLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace kembrix {

namespace {

QJsonObject ToJson(const ServiceLogEntry& e)
{
    return {{QStringLiteral("time"), e.time.toOffsetFromUtc(e.time.offsetFromUtc()).toString(Qt::ISODate)},
            {QStringLiteral("command"), e.command},
            {QStringLiteral("device"), e.device},
            {QStringLiteral("address"), e.address},
            {QStringLiteral("version"), e.version},
            {QStringLiteral("art"), e.art},
            {QStringLiteral("exchanged"), e.exchanged},
            {QStringLiteral("failed"), e.failed},
            {QStringLiteral("different"), e.different},
            {QStringLiteral("result"), e.result},
            {QStringLiteral("file"), e.file}};
}

ServiceLogEntry FromJson(const QJsonObject& o)
{
    ServiceLogEntry e;
    e.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate);
    e.command = o.value(QStringLiteral("command")).toString();
    e.device = o.value(QStringLiteral("device")).toString();
    e.address = o.value(QStringLiteral("address")).toInt(-1);
    e.version = o.value(QStringLiteral("version")).toString();
    e.art = o.value(QStringLiteral("art")).toString();
    e.exchanged = o.value(QStringLiteral("exchanged")).toInt();
    e.failed = o.value(QStringLiteral("failed")).toInt();
    e.different = o.value(QStringLiteral("different")).toInt();
    e.result = o.value(QStringLiteral("result")).toString();
    e.file = o.value(QStringLiteral("file")).toString();
    return e;
}

QString Pad(const QString& text, int width)
{
    return PadStr(text, width, QStringLiteral("L"), QStringLiteral(" "));
}

}  // namespace

QString ServiceLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/service-log.jsonl");
}

QString AppendServiceLog(const QString& path, const ServiceLogEntry& entry)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Ordner nicht anlegbar: ") + QFileInfo(path).absolutePath();
    QFile file(path);
    // Unbuffered: a write the disk refuses shows here, not in a flush when the file closes.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 before = file.size();
    QByteArray line = QJsonDocument(ToJson(entry)).toJson(QJsonDocument::Compact) + '\n';
    // A line cut off earlier (a crash while writing) must not swallow this one.
    if (before > 0 && file.seek(before - 1) && file.read(1) != "\n")
        line.prepend('\n');
    qint64 done = 0;
    while (done < line.size()) {
        const qint64 n = file.write(line.constData() + done, line.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done == line.size())
        return QString();
    const QString error = file.errorString();
    file.resize(before);  // no torn line: the part that was written goes again
    return error;
}

ServiceLogContent ReadServiceLog(const QString& path)
{
    ServiceLogContent log;
    if (!QFile::exists(path))
        return log;
    const InputFile in = ReadInputFile(path, ServiceLogLimit);
    log.error = in.error;
    const QList<QByteArray> lines = in.bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i]);
        if (doc.isObject())
            log.entries << FromJson(doc.object());
        else
            log.damaged << i + 1;
    }
    return log;
}

QString ServiceLogTable(const QVector<ServiceLogEntry>& entries)
{
    QString out = Pad(QStringLiteral("Zeit"), 26) + Pad(QStringLiteral("Befehl"), 15) + Pad(QStringLiteral("Gerät"), 16)
                  + Pad(QStringLiteral("Adr"), 5) + Pad(QStringLiteral("Version"), 11) + Pad(QStringLiteral("Art"), 9)
                  + Pad(QStringLiteral("ok/Fehler/Abw."), 16) + Pad(QStringLiteral("Ergebnis"), 22)
                  + QStringLiteral("Datei\n");
    for (const ServiceLogEntry& e : entries) {
        const QString counts = QStringLiteral("%1/%2/%3").arg(e.exchanged).arg(e.failed).arg(e.different);
        out += Pad(e.time.toString(Qt::ISODate), 25) + QLatin1Char(' ') + Pad(e.command, 14) + QLatin1Char(' ')
               + Pad(e.device.isEmpty() ? QStringLiteral("-") : e.device, 15) + QLatin1Char(' ')
               + Pad(e.address < 0 ? QStringLiteral("-") : QString::number(e.address), 4) + QLatin1Char(' ')
               + Pad(e.version, 10) + QLatin1Char(' ') + Pad(e.art, 8) + QLatin1Char(' ') + Pad(counts, 15)
               + QLatin1Char(' ') + Pad(e.result, 21) + QLatin1Char(' ') + e.file + QLatin1Char('\n');
    }
    return out;
}

void TallyReport(ServiceLogEntry& entry, const QString& reportSince, int marks)
{
    const QStringList lines = reportSince.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int marked = 0;  // failed parameters get their progress mark too; one without address not
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Fehler bei: ")))
            ++marked;
        else if (line.startsWith(QLatin1String("Fehler bei ")))
            ++entry.failed;
        else if (line.startsWith(QStringLiteral("Änderung bei: ")) || line.startsWith(QStringLiteral("Prüfung: ")))
            ++entry.different;
    }
    entry.failed += marked;
    entry.exchanged = qMax(0, marks - marked);
    if (!lines.isEmpty())
        entry.result = lines.last();
}

ServiceLogEntry ExchangeEntry(const Globals& g, const QString& command, const QString& device)
{
    ServiceLogEntry e;
    e.time = QDateTime::currentDateTime();
    e.command = command;
    e.device = device;
    e.address = g.Adresse;
    e.version = g.ReglerVersion.isEmpty() || g.ReglerVersion.startsWith(QLatin1String("ERROR"))
                    ? g.ComboVN.SelectedText()
                    : g.ReglerVersion;
    e.art = g.ComboArt.SelectedText();
    e.file = g.ParamFileName;
    return e;
}

ServiceLogEntry SendAndVerifyEntry(ServiceLogEntry send, const ServiceLogEntry& verify)
{
    send.command = QStringLiteral("send --verify");
    send.failed += verify.failed;
    send.different = verify.different;
    if (!verify.result.isEmpty())
        send.result = verify.result;
    return send;
}

ServiceLogEntry DiffEntry(const Globals& g, const QString& fileA, const QString& fileB, int differences)
{
    ServiceLogEntry e = ExchangeEntry(g, QStringLiteral("diff"), QString());
    e.address = -1;
    e.version = g.ComboVN.SelectedText();
    e.different = differences;
    e.result = differences == 0 ? QStringLiteral("Keine Unterschiede")
                                : CountedText(differences, QStringLiteral("Unterschied"), QStringLiteral("Unterschiede"));
    e.file = AbsoluteFileName(fileA) + QStringLiteral(" | ") + AbsoluteFileName(fileB);
    return e;
}

QString PortText(int portNumber, const QString& device)
{
    const QString port = QStringLiteral("COM%1").arg(portNumber);
    return device.isEmpty() ? port : port + QStringLiteral(" (") + device + QLatin1Char(')');
}

ExchangeRecording::ExchangeRecording(const ReportLog& log)
    : log_(log), textStart_(int(log.Text().size())), marksStart_(log.Extensions())
{
}

ServiceLogEntry ExchangeRecording::Finish(const Globals& g, const QString& command, const QString& device) const
{
    ServiceLogEntry e = ExchangeEntry(g, command, device);
    // The report may have been emptied in between ("OK"): then all of it is this exchange's.
    const int start = textStart_ <= log_.Text().size() ? textStart_ : 0;
    TallyReport(e, log_.Text().mid(start), log_.Extensions() - marksStart_);
    return e;
}

}  // namespace kembrix
