#pragma once
// The captions of the main tree's root line, set so that each stands over its column: the
// parameter lines sit two tree levels deeper than the root line, so their columns start
// `offsetChars` characters further right (the tree's indentation is a whole number of
// characters of its fixed-pitch font).

#include <QString>

namespace kembrix {

// "Anlage", then "Wert", "Min.", "Max." and "Standard", each ending over the first decimal
// place of its column in the parameter lines, counted in characters of the root line.
QString AlignedHeadingLine(int offsetChars);

}  // namespace kembrix
