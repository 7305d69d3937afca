/*
 * Turns the records of a controller model into text and saves it through QSaveFile, so an earlier
 * dump stays intact unless the new one was written in full.
 */
#include "sim/RecordDump.h"

#include "sim/ControllerModel.h"

#include <QSaveFile>

namespace kembrix::sim {

namespace {

QByteArray Hex4(quint16 value)
{
    // Zero padding keeps the columns fixed: 123 becomes 007B.
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

}  // namespace

QByteArray DumpText(const ControllerModel& model)
{
    QByteArray text;
    const auto& records = model.Records();
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        text += Hex4(it.key()) + ' ' + Hex4(it.value()) + '\n';
    }
    return text;
}

QString WriteDump(const QString& path, const ControllerModel& model)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(DumpText(model)) < 0 || !file.commit()) {
        return path + QStringLiteral(": ") + file.errorString();
    }
    return QString();
}

}  // namespace kembrix::sim
