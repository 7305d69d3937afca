#include "core/Fields.h"

#include "core/Format.h"

#include <algorithm>
#include <limits>

namespace kembrix {

namespace {
const QChar Blank = QLatin1Char(' ');

bool PairOfBlanksAt(QStringView line, int pos)
{
    return pos + 1 < line.size() && line.at(pos) == Blank && line.at(pos + 1) == Blank;
}

// Passes the field at pos: it runs to the next pair of blanks, and every blank after it is
// skipped. Returns where the next field starts.
int PassField(QStringView line, int pos)
{
    while (pos < line.size() && !PairOfBlanksAt(line, pos))
        ++pos;
    while (pos < line.size() && line.at(pos) == Blank)
        ++pos;
    return pos;
}

// Position (0-based) where field n starts.
int FieldStart(QStringView line, int n)
{
    int pos = 0;
    for (int k = 0; k < n && pos < line.size(); ++k)
        pos = PassField(line, pos);
    return pos;
}

// The field that starts at pos; it holds at least its first character, even a blank.
QStringView FieldAt(QStringView line, int start)
{
    if (start >= line.size())
        return QStringView();
    int end = start + 1;
    while (end < line.size() && !PairOfBlanksAt(line, end))
        ++end;
    return line.mid(start, end - start);
}


// "&H" and hex digits from pos: up to four digits are a signed 16-bit value, up to eight a
// signed 32-bit value; more digits saturate.
qint32 HexNumber(QStringView text, int pos)
{
    quint64 value = 0;
    int digits = 0;
    for (; pos < text.size() && HexDigitValue(text.at(pos)) >= 0; ++pos, ++digits) {
        if (value <= 0xFFFFFFFFull)
            value = value * 16 + static_cast<quint64>(HexDigitValue(text.at(pos)));
    }
    if (digits <= 4)
        return static_cast<qint16>(static_cast<quint16>(value));
    if (value > 0xFFFFFFFFull)
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(static_cast<quint32>(value));
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Sign, digits and one decimal point from pos; 0 when no digit is there. Rounded on the digits
// themselves, so a half is recognised exactly: the first dropped digit 5 with nothing but
// zeros after it goes to the even neighbour.
qint32 DecimalNumber(QStringView text, int pos)
{
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        negative = text.at(pos++) == QLatin1Char('-');
    constexpr qint64 Limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 whole = 0;
    bool digit = false;
    for (; pos < text.size() && IsDigit(text.at(pos)); ++pos) {
        digit = true;
        whole = std::min(whole * 10 + text.at(pos).digitValue(), Limit + 1);
    }
    int firstDropped = -1;  // the first digit after the point
    bool restNonZero = false;
    if (pos < text.size() && text.at(pos) == QLatin1Char('.')) {
        for (++pos; pos < text.size() && IsDigit(text.at(pos)); ++pos) {
            digit = true;
            if (firstDropped < 0)
                firstDropped = text.at(pos).digitValue();
            else if (text.at(pos) != QLatin1Char('0'))
                restNonZero = true;
        }
    }
    if (!digit)
        return 0;
    const bool up = firstDropped > 5 || (firstDropped == 5 && (restNonZero || whole % 2 == 1));
    if (up)
        ++whole;
    const qint64 value = negative ? -whole : whole;
    return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}
}  // namespace

QString GetField(const QString& line, int n)
{
    return FieldAt(line, FieldStart(line, n)).toString();
}

QString GetRest(const QString& line, int n)
{
    return line.mid(FieldStart(line, n));
}

QVarLengthArray<QStringView, 16> GetFieldViews(QStringView line, int count, QStringView* rest)
{
    QVarLengthArray<QStringView, 16> fields;
    int pos = 0;
    for (int k = 0; k < count; ++k) {
        fields.append(FieldAt(line, pos));
        if (pos < line.size())
            pos = PassField(line, pos);
    }
    if (rest)
        *rest = line.mid(pos);
    return fields;
}

qint32 NumberFromText(const QString& text)
{
    return NumberFromText(QStringView(text));
}

qint32 NumberFromText(QStringView text)
{
    int pos = 0;
    while (pos < text.size() && text.at(pos) == Blank)
        ++pos;
    if (pos + 1 < text.size() && text.at(pos) == QLatin1Char('&')
        && text.at(pos + 1).toUpper() == QLatin1Char('H'))
        return HexNumber(text, pos + 2);
    return DecimalNumber(text, pos);
}

}  // namespace kembrix
