#pragma once
// The fixed-pitch fonts of the tree and the report log: Lucida Console where the system has
// it, otherwise the system's fixed font, at the given size.

#include <QFont>

namespace kembrix {

QFont FixedPitchFont(double pointSize);

}  // namespace kembrix
