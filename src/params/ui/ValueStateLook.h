#pragma once
// How a parameter's row shows where its value came from and what the last exchange found:
// a mark in the state column (the letter of the value state, then "!" for a request that
// failed or "≠" for a controller value that differs), the line's colour and background, and
// the words of the tool tip and of the legend. The line's text itself is never changed.

#include "core/ParamTable.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kembrix {

// "G" read, "D" from a file, "E" typed, "S" default, "?" unknown; then "!" or "≠" or nothing.
QString StateMark(ValueState state, ExchangeOutcome outcome);
// The text colour: typed values blue, unknown ones grey; nullopt keeps the view's.
std::optional<QColor> StateForeground(ValueState state);
// The row's background: red after a failed request, yellow where the controller differs.
std::optional<QColor> OutcomeBackground(ExchangeOutcome outcome);
// "Wert: vom Regler gelesen" and, after an exchange that found something, its outcome.
QString StateToolTip(ValueState state, ExchangeOutcome outcome);
// Every mark, colour and the bold line explained, one per line.
QString StateLegend();

}  // namespace kembrix
