#pragma once
// A combo box that a mouse wheel passing over it cannot switch: one notch over "Versionsnummer"
// would otherwise pick another version and throw the values away. The wheel still scrolls an
// open list; the keyboard and clicks work as before.

class QComboBox;

namespace kembrix {

// Installs the guard on the combo box (owned by it) and gives it focus by click or Tab only.
void IgnoreWheelWhenClosed(QComboBox* combo);

}  // namespace kembrix
