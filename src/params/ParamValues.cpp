/*
 * Converts between a parameter's stored form and the text a person sees. Typ decides which pair of
 * fields counts: WertStr and StdStr for texts, Wert and Std for numbers. Numbers are stored as
 * integers scaled by NachKomma plus Skala decimal digits, and ParseDisplayNumber builds such an
 * integer from typed text without floating point. It does not look at Min and Max; OutOfRange is a
 * separate step for the caller.
 */
#include "params/ParamValues.h"

#include "params/Format.h"

#include <QRegularExpression>
#include <limits>

namespace kembrix {

bool IsTextParam(const ParamRec& p)
{
    return p.Typ.left(3) == QLatin1String("str");
}

QString DisplayNumber(qint32 value, const ParamRec& p)
{
    return FormatColumn(value, p.Skala, p.NachKomma).trimmed();
}

QString DisplayText(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString DisplayValue(const ParamRec& p)
{
    return IsTextParam(p) ? DisplayText(p.WertStr) : DisplayNumber(p.Wert, p);
}

QString DisplayDefault(const ParamRec& p)
{
    return IsTextParam(p) ? DisplayText(p.StdStr) : DisplayNumber(p.Std, p);
}

bool ChangedFromDefault(const ParamRec& p)
{
    if (IsTextParam(p))
        return DisplayText(p.WertStr) != DisplayText(p.StdStr);
    // Compares the stored integers, so a difference only in digits that Skala hides from the
    // display still counts as a change.
    return p.Wert != p.Std;
}

std::optional<qint32> ParseDisplayNumber(const QString& text, const ParamRec& p, QString& why)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d+)(?:[.,](\\d*))?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = number.match(trimmed);
    if (!m.hasMatch()) {
        why = QStringLiteral("\"%1\" ist keine Zahl").arg(trimmed);
        return std::nullopt;
    }
    const QString fraction = m.captured(3);
    if (fraction.size() > p.NachKomma) {
        why = QStringLiteral("\"%1\" hat mehr als %2 Nachkommastellen").arg(trimmed).arg(p.NachKomma);
        return std::nullopt;
    }
    const int scale = p.NachKomma + p.Skala;
    if (m.captured(2).size() > 10 || scale < 0 || scale > 9) {
        why = QStringLiteral("\"%1\" ist zu groß").arg(trimmed);
        return std::nullopt;
    }
    qint64 scaled = m.captured(2).toLongLong();
    // Decimals that were not typed count as zeros: "21,5" with NachKomma 2 and Skala 1 goes 21,
    // 215, 2150 here and becomes 21500 in the next loop.
    for (int k = 0; k < p.NachKomma; ++k)
        scaled = scaled * 10 + (k < fraction.size() ? fraction[k].digitValue() : 0);
    for (int k = 0; k < p.Skala; ++k)
        scaled *= 10;
    // The sign is applied last, from its own capture, because the whole part of "-0.5" is 0 and
    // could not carry it.
    if (m.captured(1) == QLatin1String("-"))
        scaled = -scaled;
    if (scaled < std::numeric_limits<qint32>::min() || scaled > std::numeric_limits<qint32>::max()) {
        why = QStringLiteral("\"%1\" ist zu groß").arg(trimmed);
        return std::nullopt;
    }
    return qint32(scaled);
}

bool OutOfRange(qint32 value, const ParamRec& p)
{
    return value < p.Min || value > p.Max;
}

}  // namespace kembrix
