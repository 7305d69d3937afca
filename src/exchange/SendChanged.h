#pragma once
// Writing only what differs: the compare before the send lists every checked parameter whose
// controller value is not the PC's; the send then writes a chosen part of them and reads it
// back. The person sees what would be written before anything is.

#include "exchange/Verify.h"

#include <QString>
#include <QVector>

namespace kembrix {

// One difference as the person reads it: values in display units, the unit without padding.
struct DifferenceText {
    int index = 0;
    QString name;
    QString controller;
    QString pc;
    QString unit;
};
QVector<DifferenceText> DifferenceTexts(const ParamTable& g, const QVector<Difference>& differing);

// Sends exactly the parameters `which` (through the send command, its checks included) and
// reads them back; every other check mark is as it was afterwards. entry receives the
// service-log line ("send --changed-only").
[[nodiscard]] VerifyResult SendChosen(Core& core, Exchange& exchange, Link& link, ReportLog& log, const QVector<int>& which,
                        const QString& device, ServiceLogEntry& entry);

// The service-log command names of the two steps.
[[nodiscard]] QString DryRunCommand();
[[nodiscard]] QString ChangedOnlyCommand();

}  // namespace kembrix
