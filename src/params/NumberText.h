#pragma once
// The numbers of the edit dialog as text: always with a full stop, whatever the regional
// settings, and read back by taking the leading number of the text.

#include <QString>

#include <optional>

namespace kembrix {

// value / 10^scale in its shortest decimal form: "-" for negative values, "." as the decimal
// point, no trailing zeros, no thousands separators (215, 1 -> "21.5"; 200, 1 -> "20").
[[nodiscard]] QString NumberText(qint32 value, int scale);

// The leading number of the text: blanks skipped, an optional sign, digits, "." as decimal
// point, an optional exponent; reading stops at the first other character; 0 when none.
double ReadLeadingNumber(const QString& text);

// A value typed by the person: the whole text (blanks around it aside) must be one number, with
// "," or "." as the decimal separator and an optional exponent. nullopt otherwise.
[[nodiscard]] std::optional<double> ReadTypedNumber(const QString& text);

// value / 10^(skala + nachKomma) with exactly nachKomma decimals ("5.0" for 50 with one).
[[nodiscard]] QString LimitText(qint32 value, int skala, int nachKomma);

}  // namespace kembrix
