#pragma once
// Texts of the three controller requests (version, read record, write record).

#include <QString>

namespace kembrix {

// The version as the version table names it: the first four characters of the answer
// (ending in "-"), then the number of the next four hex digits as "ddd.d".
[[nodiscard]] QString FormatVersion(const QString& data);

// The record number sent for an address: its last four characters (all of a shorter one).
[[nodiscard]] QString RecordNumber(const QString& address);

}  // namespace kembrix
