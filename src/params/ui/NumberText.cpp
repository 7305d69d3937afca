/*
 * Converts between scaled integers, floating-point values and the text of the edit fields, using
 * the C locale so that regional settings play no part. NumberText works in integers to stay exact,
 * while LimitText rounds to a fixed number of decimals. Of the two readers, ReadLeadingNumber
 * takes what it can and falls back to 0, whereas ReadTypedNumber rejects a text that is not a
 * number as a whole.
 */
#include "params/ui/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kembrix {

namespace {
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The characters of text from pos on that are digits (blanks between them skipped).
QString TakeDigits(const QString& text, int& pos)
{
    QString digits;
    // Blanks are consumed too, so "1 2.5" yields "12" here and pos stops at the point.
    while (pos < text.size() && (text[pos].isDigit() || IsBlank(text[pos]))) {
        if (text[pos].isDigit())
            digits += text[pos];
        ++pos;
    }
    return digits;
}

void SkipBlanks(const QString& text, int& pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

// "e12", "E-3": the exponent part, or empty when no digits follow the letter.
QString TakeExponent(const QString& text, int pos)
{
    if (pos >= text.size() || text[pos].toLower() != QLatin1Char('e'))
        return QString();
    ++pos;
    SkipBlanks(text, pos);
    QString sign;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        sign = text[pos++];
    const QString digits = TakeDigits(text, pos);
    // A letter without digits is dropped, so "12e" still reads as 12. The caller's pos does not
    // move because it is passed by value.
    return digits.isEmpty() ? QString() : QStringLiteral("e") + sign + digits;
}
}  // namespace

QString NumberText(qint32 value, int scale)
{
    // 10^18 is the largest power of ten that fits in qint64; other scales go through double. A
    // negative scale multiplies: 3 with scale -2 gives "300".
    if (scale < 0 || scale > 18)
        return QLocale::c().toString(double(value) / std::pow(10.0, scale), 'g', 15);
    // Widened before taking the absolute value, because the smallest qint32 has no positive
    // counterpart in 32 bits.
    qint64 magnitude = std::llabs(qint64(value));
    qint64 power = 1;
    for (int i = 0; i < scale; ++i)
        power *= 10;
    QString text = QString::number(magnitude / power);
    // Padding restores leading zeros lost by the remainder: 5 with scale 2 leaves "5", which must
    // become "05" to give "0.05".
    QString fraction = QString::number(magnitude % power).rightJustified(scale, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty() && scale > 0)
        text += QLatin1Char('.') + fraction;
    // The sign is added last, since a whole part of 0 could not carry it: -5 with scale 2 gives
    // "-0.05".
    return value < 0 ? QStringLiteral("-") + text : text;
}

double ReadLeadingNumber(const QString& text)
{
    int pos = 0;
    SkipBlanks(text, pos);
    QString sign;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        sign = text[pos++];
    const QString whole = TakeDigits(text, pos);
    QString fraction;
    if (pos < text.size() && text[pos] == QLatin1Char('.')) {
        ++pos;
        fraction = TakeDigits(text, pos);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return 0.0;
    // Rebuilt without blanks and with a digit before the point, so " -1 2.5x" is converted as
    // "-12.5" and ".5" as "0.5".
    const QString number = sign + (whole.isEmpty() ? QStringLiteral("0") : whole)
                           + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction)
                           + TakeExponent(text, pos);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0.0;
}

std::optional<double> ReadTypedNumber(const QString& text)
{
    // The anchors make the whole text count. Only one separator is allowed, so "1,000.5" is
    // refused, while "1,000" means 1.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString typed = text.trimmed();
    if (!number.match(typed).hasMatch())
        return std::nullopt;
    QString c = typed;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString LimitText(qint32 value, int skala, int nachKomma)
{
    // Skala shifts the value without adding decimals: 1234 with skala 1 and nachKomma 2 is 1.234
    // and shows as "1.23".
    const double shown = double(value) / std::pow(10.0, skala + nachKomma);
    return QLocale::c().toString(shown, 'f', std::max(0, nachKomma));
}

}  // namespace kembrix
