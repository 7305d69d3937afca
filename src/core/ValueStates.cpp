/*
 * Sets a parameter's value and its state together, and lists the entries whose state is Unknown.
 */
#include "core/ValueStates.h"

namespace kembrix {

void SetNumber(ParamRec& p, qint32 value, ValueState state)
{
    p.Wert = value;
    p.State = state;
}

void SetText(ParamRec& p, const QString& text, ValueState state)
{
    p.WertStr = text;
    p.State = state;
}

void MarkUnknown(ParamRec& p) { p.State = ValueState::Unknown; }

void SetDefault(ParamRec& p)
{
    // Number and text are both reset, so the type need not be known.
    p.Wert = p.Std;
    p.WertStr = p.StdStr;
    p.State = ValueState::Default;
}

QVector<int> UnknownEntries(const ParamTable& g)
{
    QVector<int> unknown;
    // MaxParams bounds the index even if ParamCount is larger.
    for (int i = 1; i < g.ParamCount && i <= MaxParams; ++i) {
        if (!HasValue(g.Param[i]))
            unknown << i;
    }
    return unknown;
}

}  // namespace kembrix
