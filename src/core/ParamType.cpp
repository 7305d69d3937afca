/*
 * Interprets a parameter's Typ text without keeping any state, and combines it with an address to
 * list the 16-bit records to exchange. RecordsOf relies on ElementOf for the kind and on
 * TextLength for the number of text records. ElementOf compares three characters while ElementSize
 * compares eight, so "integer" counts as Int but has size 0.
 */
#include "core/ParamType.h"

#include "core/Format.h"

#include <cmath>
#include <limits>

namespace kembrix {

ElementType ElementOf(const QString& typ)
{
    const QStringView head = QStringView(typ).left(3);
    if (head == QLatin1String("lon"))
        return ElementType::Long;
    if (head == QLatin1String("int"))
        return ElementType::Int;
    if (head == QLatin1String("cha"))
        return ElementType::Char;
    if (head == QLatin1String("str"))
        return ElementType::Text;
    return ElementType::None;
}

bool IsStringType(const QString& typ)
{
    return typ.startsWith(QLatin1String("string"));
}

int TextLength(const QString& typ)
{
    int length = 0;
    // "string12" gives 1, then 1 * 10 + 2 = 12; a Typ of six characters or fewer leaves nothing to
    // read and gives 0.
    for (const QChar c : typ.mid(6, 2).trimmed()) {
        if (!c.isDigit())
            break;
        length = length * 10 + c.digitValue();
    }
    return length;
}

int ElementSize(const QString& typ)
{
    // Pads or cuts to eight characters, so a bare "int" still matches.
    const QString t = typ.leftJustified(8, QLatin1Char(' '), true);
    if (t == QLatin1String("long    "))
        return 4;
    if (t == QLatin1String("int     "))
        return 2;
    if (t == QLatin1String("char    "))
        return 1;
    return 0;
}

ValueRange RangeOf(ElementType type)
{
    switch (type) {
    case ElementType::Long: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case ElementType::Int: return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case ElementType::Char: return {0, 255};
    case ElementType::Text:
    case ElementType::None: break;
    }
    return {};
}

QVector<ParamRecord> RecordsOf(const QString& typ, const QString& adr)
{
    QVector<ParamRecord> out;
    if (adr.isEmpty())
        return out;
    switch (ElementOf(typ)) {
    case ElementType::Long:
        // For address "1000" the second record is at hexadecimal 1002, written as "00001002".
        out << ParamRecord{adr, RecordPart::Whole} << ParamRecord{ToHex(HexToDbl(adr) + 2, 8), RecordPart::Whole};
        break;
    case ElementType::Int: out << ParamRecord{adr, RecordPart::Whole}; break;
    case ElementType::Char:
        // Taken on the double itself: a long address text would not fit any integer.
        out << ParamRecord{adr, std::fmod(HexToDbl(adr), 2.0) != 0.0 ? RecordPart::Lower : RecordPart::Upper};
        break;
    case ElementType::Text:
        // Length 12 gives six records, at offsets 0 to 10; an odd length is rounded down.
        for (int k = 0; k < TextLength(typ) / 2; ++k)
            out << ParamRecord{HexAdd(adr, 2 * k), RecordPart::Whole};
        break;
    case ElementType::None: break;
    }
    return out;
}

}  // namespace kembrix
