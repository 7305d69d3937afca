#include "core/Fields.h"

#include "params/Format.h"

#include <limits>

namespace kembrix {

namespace {
const QChar Blank = QLatin1Char(' ');

bool PairOfBlanksAt(const QString& line, int pos)
{
    return pos + 1 < line.size() && line.at(pos) == Blank && line.at(pos + 1) == Blank;
}

// Position (0-based) where field n starts: each field passed runs to the next pair of blanks,
// and every blank after it is skipped.
int FieldStart(const QString& line, int n)
{
    int pos = 0;
    for (int k = 0; k < n && pos < line.size(); ++k) {
        while (pos < line.size() && !PairOfBlanksAt(line, pos))
            ++pos;
        while (pos < line.size() && line.at(pos) == Blank)
            ++pos;
    }
    return pos;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// "&H" and hex digits from pos: up to four digits are a signed 16-bit value, up to eight a
// signed 32-bit value; more digits saturate.
qint32 HexNumber(const QString& text, int pos)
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

// Sign, digits and one decimal point from pos; 0 when no digit is there.
qint32 DecimalNumber(const QString& text, int pos)
{
    QString number;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        number.append(text.at(pos++));
    bool point = false;
    bool digit = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number.append(c);
    }
    if (!digit)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? RoundHalfEven(value) : 0;
}
}  // namespace

QString GetField(const QString& line, int n)
{
    const int start = FieldStart(line, n);
    if (start >= line.size())
        return QString();
    // The field holds at least its first character, even when that is a blank.
    int end = line.indexOf(QStringLiteral("  "), start + 1);
    if (end < 0)
        end = line.size();
    return line.mid(start, end - start);
}

QString GetRest(const QString& line, int n)
{
    return line.mid(FieldStart(line, n));
}

qint32 NumberFromText(const QString& text)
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
