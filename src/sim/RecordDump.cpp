/*
 * Turns the model's records into lines of text and saves them to a file.
 */
#include "sim/RecordDump.h"

#include "core/SaveFile.h"
#include "sim/ControllerModel.h"

namespace kembrix::sim {

namespace {

// Pads to four digits, e.g. 0x1A gives "001A".
QByteArray Hex4(quint16 value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

}  // namespace

QByteArray DumpText(const ControllerModel& model)
{
    QByteArray text;
    const auto& records = model.Records();
    // The lines follow the container's own order; nothing is sorted here.
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        text += Hex4(it.key()) + ' ' + Hex4(it.value()) + '\n';
    }
    return text;
}

QString WriteDump(const QString& path, const ControllerModel& model)
{
    const QString error = SaveFile(path, DumpText(model));
    return error.isEmpty() ? QString() : path + QStringLiteral(": ") + error;
}

}  // namespace kembrix::sim
