#pragma once
// What a parameter's Typ says, in one place: its element type (first three characters, exact
// case), whether the tree, the print lines and the edit-dialog choice treat it as a text
// ("string"), the declared text length, the range of values and the element size, and the
// controller records the parameter occupies at its address.

#include <QString>
#include <QVector>

namespace kembrix {

enum class ElementType { Long, Int, Char, Text, None };

// "lon", "int", "cha", "str" at the start of Typ; anything else (upper case too) is None.
ElementType ElementOf(const QString& typ);
// The first six characters are "string": the tree, print lines and edit dialog's test.
[[nodiscard]] bool IsStringType(const QString& typ);
// The number in characters 7 and 8 ("string 5", "string12"), read as a leading decimal
// number after blanks; 0 when they hold none.
int TextLength(const QString& typ);
// The bytes one element of an address-map array takes: 4, 2, 1 for the exact 8-character
// types "long    ", "int     ", "char    ", 0 for any other.
int ElementSize(const QString& typ);

// The values an element can hold on the controller; a text has none.
struct ValueRange {
    qint64 lo = 0;
    qint64 hi = 0;
};
ValueRange RangeOf(ElementType type);

// Which part of a 16-bit record a parameter takes.
enum class RecordPart { Whole, Upper, Lower };

struct ParamRecord {
    QString adr;  // the address text the request names
    RecordPart part = RecordPart::Whole;
};

// The records at adr, in exchange order: a long's high word at adr and low word at adr + 2
// (eight digits); an int's record; a char's byte (an even address is the upper byte); a text's
// TextLength / 2 records at adr, adr + 2, ... (the width of adr kept). None for other types
// and for an empty address.
QVector<ParamRecord> RecordsOf(const QString& typ, const QString& adr);

}  // namespace kembrix
