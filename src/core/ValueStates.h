#pragma once
// The writers of a parameter's value: each sets the value together with where it came from,
// so that no value in the table is without its state (ParamTable.h, ValueState).

#include "core/ParamTable.h"

#include <QVector>

namespace kembrix {

void SetNumber(ParamRec& p, qint32 value, ValueState state);
void SetText(ParamRec& p, const QString& text, ValueState state);
// The value stays as it is (the tree still shows it) but counts as not known.
void MarkUnknown(ParamRec& p);
// The default value, as "Standard" and every new set of definitions give it.
void SetDefault(ParamRec& p);

// The value may be sent and saved.
[[nodiscard]] inline bool HasValue(const ParamRec& p) { return p.State != ValueState::Unknown; }

// The entries 1..ParamCount-1 whose value is unknown, in table order.
QVector<int> UnknownEntries(const ParamTable& g);

}  // namespace kembrix
