// The service log on disk: appending whole lines, rotating, reading as a stream.

#include "exchange/ServiceLog.h"

#include "core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <filesystem>
#include <system_error>

namespace kembrix {

namespace {

// Only one program moves the log at a time; one that does not get the turn soon appends to the
// file as it is and leaves the move to a later run.
constexpr int RotateLockWaitMs = 2000;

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

qint64 FileSize(const QString& path)
{
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(NativePath(path), code);
    return code ? 0 : qint64(size);
}

// Moves the log to the previous file when the line would take it past the limit. Checked
// again under the lock: another program may have moved it meanwhile, and a second move would
// throw the previous file away with the entries just appended.
void RotateIfFull(const QString& path, qint64 lineSize, qint64 rotateSize)
{
    if (FileSize(path) == 0 || FileSize(path) + lineSize <= rotateSize)
        return;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(RotateLockWaitMs))
        return;
    if (FileSize(path) == 0 || FileSize(path) + lineSize <= rotateSize)
        return;
    std::error_code code;  // the log then grows on; the next append tries again
    std::filesystem::rename(NativePath(path), NativePath(PreviousServiceLogPath(path)), code);
}

// Reads one file line by line; a line longer than the limit is skipped to its end, unheld.
QString ReadOneFile(const QString& path, const ServiceLogVisitor& visit)
{
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(path), code);
    if (status.type() == std::filesystem::file_type::not_found)
        return QString();
    if (code || status.type() != std::filesystem::file_type::regular)
        return path + QStringLiteral(": Das ist keine gewöhnliche Datei (Ordner, Gerät oder Pipe).");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": ") + file.errorString();
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        QByteArray line = file.readLine(ServiceLogLineLimit);
        // Cut off by the limit, not by its end: the rest of the line is passed over.
        const bool tooLong = !line.endsWith('\n') && !file.atEnd();
        while (!line.endsWith('\n') && !file.atEnd() && file.error() == QFileDevice::NoError)
            line = file.readLine(ServiceLogLineLimit);
        if (file.error() != QFileDevice::NoError)
            return path + QStringLiteral(": ") + file.errorString();
        if (tooLong) {
            visit.damaged(path, number);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        if (const std::optional<ServiceLogEntry> e = ServiceLogEntryOf(line))
            visit.entry(*e);
        else
            visit.damaged(path, number);
    }
    return QString();
}

}  // namespace

QString PreviousServiceLogPath(const QString& path) { return path + QStringLiteral(".1"); }

QByteArray ServiceLogLine(const ServiceLogEntry& entry)
{
    return QJsonDocument(ToJson(entry)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<ServiceLogEntry> ServiceLogEntryOf(const QByteArray& line)
{
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (!doc.isObject())
        return std::nullopt;
    return FromJson(doc.object());
}

QString AppendServiceLog(const QString& path, const ServiceLogEntry& entry, qint64 rotateSize)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Ordner nicht anlegbar: ") + QFileInfo(path).absolutePath();
    QByteArray line = ServiceLogLine(entry);
    RotateIfFull(path, line.size(), rotateSize);
    QFile file(path);
    // Unbuffered: a write the disk refuses shows here, not in a flush when the file closes.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 before = file.size();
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

QString ReadServiceLog(const QString& path, const ServiceLogVisitor& visit)
{
    for (const QString& file : {PreviousServiceLogPath(path), path}) {
        const QString error = ReadOneFile(file, visit);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

}  // namespace kembrix
