#include "core/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kembrix {

QString SignedNumberText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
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

namespace {
// Any other character still takes a digit position, worth 0.
int HexDigit(QChar c) { return qMax(0, HexDigitValue(c)); }

double RoundHalfEvenDouble(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5)
        return lower + 1;
    if (diff < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

// The low 32 bits of a rounded value: values beyond the signed range wrap as the controller's
// 32-bit registers do (FFFFFFFF as a positive double is still -1).
quint32 LowWord32(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = RoundHalfEvenDouble(value);
    if (r >= 9.2e18 || r <= -9.2e18)
        return static_cast<quint32>(RoundHalfEven(r));
    return static_cast<quint32>(static_cast<quint64>(static_cast<qint64>(r)));
}

// 10^n for n in 0..18; -1 when it does not fit 64 bits.
qint64 Pow10(qint64 n)
{
    if (n < 0 || n > 18)
        return -1;
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
}  // namespace

qint32 RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = RoundHalfEvenDouble(value);
    if (r >= static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= static_cast<double>(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}

double HexToDbl(const QString& text)
{
    double result = 0;
    double weight = 1;
    for (int i = text.size() - 1; i >= 0; --i) {
        result += HexDigit(text.at(i)) * weight;
        weight *= 16;
    }
    return result;
}

double HexToDblSigned(const QString& text)
{
    if (text.isEmpty() || text.at(0).unicode() < '8')
        return HexToDbl(text);
    double complement = 0;
    double weight = 1;
    for (int i = text.size() - 1; i >= 0; --i) {
        complement += (15 - HexDigit(text.at(i))) * weight;
        weight *= 16;
    }
    return -(complement + 1);
}

QString ToHex(double value, int digits)
{
    if (digits <= 0)
        return QString();
    const QString hex = QString::number(LowWord32(value), 16).toUpper();
    return (QStringLiteral("0000000000000000") + hex).right(digits);
}

QString HexAdd(const QString& address, int offset)
{
    // Integer arithmetic keeps 8-digit addresses above 7FFFFFFF exact; the carry out of the
    // leftmost digit is dropped by the width.
    const qint64 sum = static_cast<qint64>(LowWord32(HexToDbl(address))) + offset;
    return ToHex(static_cast<double>(static_cast<qint32>(static_cast<quint32>(sum))),
                 address.size());
}

namespace {
void AppendFill(QString& out, const QString& fill, int n)
{
    for (int i = 0; i < n; ++i)
        out += fill;
}

// The decimal digits of a non-negative number, without a temporary string.
int DigitsOf(quint64 n, char (&buffer)[24])
{
    int start = sizeof buffer;
    do {
        buffer[--start] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return start;
}
}  // namespace

QString PadStr(const QString& text, int width, const QString& alignment, const QString& fill)
{
    const int n = width - text.size();
    if (n <= 0)
        return text;
    if (alignment == QLatin1String("R"))
        return fill.repeated(n) + text;
    if (alignment == QLatin1String("L"))
        return text + fill.repeated(n);
    return text;
}

QString FormatFix(qint32 value, qint32 dropped, qint32 decimals, int intWidth, int fracWidth,
                  const QString& fill)
{
    QString result;
    AppendFormatFix(result, value, dropped, decimals, intWidth, fracWidth, fill);
    return result;
}

void AppendFormatFix(QString& out, qint32 value, qint32 dropped, qint32 decimals, int intWidth,
                     int fracWidth, const QString& fill)
{
    // Out-of-range scales (which no definition file holds) degrade to q = 0 or f = 0
    // instead of overflowing.
    const qint64 v = value;
    const qint64 p = Pow10(qint64(dropped) + decimals);
    const qint64 q = p < 0 ? 0 : v / p;
    const qint64 r = p < 0 ? v : v - q * p;
    const qint64 d = Pow10(dropped);
    const qint64 f = d < 0 ? 0 : r / d;

    // The integer text, right-aligned by the fill: PadStr (sign & digits, intWidth, "R", fill).
    char buffer[24];
    int start = DigitsOf(static_cast<quint64>(q < 0 ? -q : q), buffer);
    int length = int(sizeof buffer) - start;
    const bool minus = q < 0 || (q == 0 && f < 0);
    const qsizetype begin = out.size();
    const int total = intWidth + fracWidth + 2;
    out.reserve(begin + std::max(total, intWidth + 1 + std::max(decimals, 0)) + length);
    AppendFill(out, fill, intWidth - 1 - length);
    out += minus ? QLatin1Char('-') : QLatin1Char(' ');
    out += QLatin1String(buffer + start, length);
    if (decimals > 0) {
        // The decimals, left-filled with zeros to their count: PadStr (digits, decimals, "R", "0").
        start = DigitsOf(static_cast<quint64>(f < 0 ? -f : f), buffer);
        length = int(sizeof buffer) - start;
        out += QLatin1Char('.');
        for (int i = length; i < decimals; ++i)
            out += QLatin1Char('0');
        out += QLatin1String(buffer + start, length);
    }
    for (qsizetype n = out.size() - begin; n < total; ++n)
        out += QLatin1Char(' ');
}

QString FormatColumn(qint32 value, int skala, int nachKomma)
{
    return FormatFix(value, skala, nachKomma, 6, 2, QStringLiteral(" "));
}

QString CountedText(int n, const QString& one, const QString& many)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

}  // namespace kembrix
