#pragma once
// Where a parameter's value lives in the controller's records, in the layout the program
// exchanges: a long over two records (high word at Adr, low word at Adr + 2), an int in one
// record, a char in the upper (even address) or lower (odd address) byte of its record, a
// text two characters per record (first character in the upper byte, Windows-1252).
// This layout is written out here on purpose instead of taken from core/ParamType: the
// simulator is the tests' independent oracle for the program's record layout, so a fault in
// the shared one shows as a difference instead of being copied into both sides. Only the
// text length is read with the program's TextLength.

#include "core/ParamTable.h"

#include <optional>

namespace kembrix::sim {

class ControllerModel;

// The address text as a number; nullopt when it is empty or not hexadecimal.
[[nodiscard]] std::optional<quint32> AddressNumber(const QString& adr);

// Stores Wert (or WertStr for a text) into the records of the parameter. A parameter without
// a usable address or of a type the program does not exchange adds no record.
void PlaceParam(ControllerModel& model, const ParamRec& param);

// The installation-type number goes into the whole record at adr (the program reads it signed).
void PlaceInstallationType(ControllerModel& model, const QString& adr, int art);

}  // namespace kembrix::sim
