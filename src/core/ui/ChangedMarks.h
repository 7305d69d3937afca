#pragma once
// Changed-from-default at a glance: parameter nodes whose value differs from the default are
// drawn in bold (their text stays as it is); with "Nur geänderte anzeigen" the others are
// hidden, and so is a group left without a shown parameter. Node indexes stay as created.

namespace kembrix {

struct Globals;
class TreeAdapter;

void ApplyChangedMarks(TreeAdapter& tree, const Globals& g);

}  // namespace kembrix
