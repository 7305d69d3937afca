#pragma once
// Field tokenizer of the definition files: fields are separated by two or more blanks,
// a single blank belongs to the field. Fields are counted from 0.

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace kembrix {

[[nodiscard]] QString GetField(const QString& line, int n);
// Everything from field n to the end of the record, blanks included.
[[nodiscard]] QString GetRest(const QString& line, int n);
// Fields 0..count-1 as GetField gives them, found in one pass, as views into the line (valid
// while the line lives); rest (when given) receives GetRest(line, count).
QVarLengthArray<QStringView, 16> GetFieldViews(QStringView line, int count, QStringView* rest = nullptr);
// Numeric text: optional sign, digits, optional decimal point, or "&H" and hex digits
// (up to four digits signed 16-bit, more signed 32-bit); stops at the first character that
// does not fit; no number gives 0; rounded to nearest, halves to even. Saturates at 32 bits.
qint32 NumberFromText(const QString& text);
qint32 NumberFromText(QStringView text);

}  // namespace kembrix
