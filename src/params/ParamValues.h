#pragma once
// A parameter's value as the person reads and types it: numbers in display units (the tree's
// column without its padding), texts without the blanks that pad them, and whether the value
// differs from the default.

#include "core/ParamTable.h"

#include <QString>
#include <optional>

namespace kembrix {

// Texts are held in WertStr (Typ beginning with "str"), everything else in Wert.
[[nodiscard]] bool IsTextParam(const ParamRec& p);

// A scaled number in the parameter's display units: "21.5", "-0.5", "1.4" (digits dropped by
// Skala are cut off, as in the tree).
[[nodiscard]] QString DisplayNumber(qint32 value, const ParamRec& p);
// A text without its trailing blanks.
[[nodiscard]] QString DisplayText(const QString& text);
// Wert or WertStr of the parameter, displayed.
[[nodiscard]] QString DisplayValue(const ParamRec& p);
[[nodiscard]] QString DisplayDefault(const ParamRec& p);

// Text parameters compare without trailing blanks (a file pads them to 20 characters).
[[nodiscard]] bool ChangedFromDefault(const ParamRec& p);

// A number typed in display units (full stop or comma as decimal separator) as the scaled
// value: "21.5" with NachKomma 1 and Skala 0 gives 215. Nullopt with the reason in why.
[[nodiscard]] std::optional<qint32> ParseDisplayNumber(const QString& text, const ParamRec& p, QString& why);

[[nodiscard]] bool OutOfRange(qint32 value, const ParamRec& p);
// "35.0 liegt außerhalb von -20.0..20.0": why a value outside [Min, Max] is not taken.
[[nodiscard]] QString OutOfRangeText(qint32 value, const ParamRec& p);

// Why a text cannot be the parameter's value (characters a parameter file cannot hold, longer
// than its type and the file's field allow); empty when it can.
[[nodiscard]] QString TextValueProblem(const QString& text, const ParamRec& p);

}  // namespace kembrix
