#pragma once
// The preview's scale: 1 = 1:1, 2 = 1:2 (a divisor of the page's size on screen).

#include <QString>

namespace kembrix {

// The scale button's step: doubles, and past 1:2 starts again at 1:1.
double NextScale(double zoom);

// "1:", the last digit of the scale, two blanks ("1:2  ").
[[nodiscard]] QString ScaleCaption(double zoom);

}  // namespace kembrix
