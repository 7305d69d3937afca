/*
 * Limits typing to the bound, or to the present length of a longer text.
 */
#include "params/ui/LengthBound.h"

#include <algorithm>

namespace kembrix {

void LengthBound::Reset(int bound, int current)
{
    bound_ = bound;
    allowed_ = std::max(bound, current);
}

void LengthBound::TextChanged(const QString& text)
{
    // With bound 10 and a text of 14, deleting two characters lowers allowed_ to 12; it never
    // falls below 10.
    allowed_ = std::max(bound_, int(text.size()));
}

QValidator::State LengthBound::validate(QString& input, int& pos) const
{
    (void)pos;
    if (bound_ <= 0)
        return Acceptable;
    // Invalid, unlike Intermediate, makes the line edit refuse the keystroke.
    return input.size() <= allowed_ ? Acceptable : Invalid;
}

}  // namespace kembrix
