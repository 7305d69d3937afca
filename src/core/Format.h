#pragma once
// Conversions between hexadecimal texts, scaled integers and column-aligned texts.
// Stateless; used by readers, tree, link, exchange and printing.

#include <QString>

namespace kembrix {

// 0..15 for 0-9, A-F, a-f; -1 for any other character.
int HexDigitValue(QChar c);

double HexToDbl(const QString& text);
double HexToDblSigned(const QString& text);
[[nodiscard]] QString ToHex(double value, int digits);
[[nodiscard]] QString HexAdd(const QString& address, int offset);
[[nodiscard]] QString PadStr(const QString& text, int width, const QString& alignment, const QString& fill);
[[nodiscard]] QString FormatFix(qint32 value, qint32 dropped, qint32 decimals, int intWidth, int fracWidth,
                  const QString& fill);
// The column every caller uses: FormatFix(value, Skala, NachKomma, 6, 2, " ").
[[nodiscard]] QString FormatColumn(qint32 value, int skala, int nachKomma);
// Appends FormatFix(value, dropped, decimals, intWidth, fracWidth, fill) to out; the line
// builders use it to make a whole line in one string.
void AppendFormatFix(QString& out, qint32 value, qint32 dropped, qint32 decimals, int intWidth,
                     int fracWidth, const QString& fill);

// A number as the sign position writes it: one leading blank when not negative (" 12", "-3").
[[nodiscard]] QString SignedNumberText(int n);

// Round to nearest, halves to the even neighbour, clamped to the signed 32-bit range.
qint32 RoundHalfEven(double value);

// "1 Unterschied", "3 Unterschiede": the number and the noun in the singular or the plural.
[[nodiscard]] QString CountedText(int n, const QString& one, const QString& many);

}  // namespace kembrix
