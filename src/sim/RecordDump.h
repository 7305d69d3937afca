#pragma once
// The records of the simulated controller as text: one line "RRRR VVVV" (upper-case hex)
// per record, sorted by record number.

#include <QByteArray>
#include <QString>

namespace kembrix::sim {

class ControllerModel;

[[nodiscard]] QByteArray DumpText(const ControllerModel& model);
// Empty on success, else the description of the error.
[[nodiscard]] QString WriteDump(const QString& path, const ControllerModel& model);

}  // namespace kembrix::sim
