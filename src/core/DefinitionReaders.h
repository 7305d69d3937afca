#pragma once
// Readers of the version table, the parameter definitions and the address map. They read from
// a device (so tests feed a QBuffer), skip the heading record, keep what was read before an
// error and return the description of the error (empty on success). Opening the files and
// the message boxes are Core's.

#include "core/ParamTable.h"
#include "core/VersionTable.h"

class QIODevice;

namespace kembrix {

// Fills VersionTab (entries 1..n; entry 0 and the entry after the last stay empty),
// VersionCount (n + 1 when done) and ComboVN.items (each name right after its field 0).
[[nodiscard]] QString ReadVersionRecords(QIODevice* device, VersionTable& g);

// ParamCount := 1, Param(0).Ident and .Adr emptied, then every record through ParseParamLine
// and StoreParamRec.
// Stops at MaxParams parameters and returns a description naming the limit; a file without a
// single parameter record (entry 0 alone does not count) is an error as well.
[[nodiscard]] QString ReadParamRecords(QIODevice* device, ParamTable& g, bool hasAddressMap);

// One definition record as a parameter: its fields, with the default value state and no
// current value (those belong to the table entry it is stored into).
ParamRec ParseParamLine(const QString& record, bool hasAddressMap);

// Stores a parsed record into Param: entry 0 for "NoRubrik", else entry ParamCount, which then
// grows by one; Wert, WertStr and State are taken over from the entry being filled. False (and
// nothing stored) when the table is full.
bool StoreParamRec(ParamTable& g, ParamRec p);

// Reads name/address pairs (a name over 20 characters may wrap its address onto the next
// record) and assigns them; addresses of 4 or 8 hex characters only.
[[nodiscard]] QString ReadAddressRecords(QIODevice* device, ParamTable& g);

// Sets Adr of every entry 0..ParamCount-1 whose Ident equals the name (address + Laenge).
void AssignAddress(ParamTable& g, const QString& address, const QString& name);

// Laenge from a field 9 like "name[12]" for the given 8-character type; 0 without a valid bracket.
qint16 LengthFromField(const QString& field9, const QString& typ);

}  // namespace kembrix
