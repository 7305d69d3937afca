/*
 * Converts a parameter's value between its stored form and the text a person reads or types.
 * IsTextParam decides whether WertStr or Wert counts, and the display and default comparisons
 * branch on it. ParseDisplayNumber undoes the scaling of DisplayNumber in integers but does not
 * look at Min and Max; that test is OutOfRange, a separate call.
 */
#include "params/ParamValues.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/ParamType.h"

#include <QRegularExpression>
#include <limits>

namespace kembrix {

bool IsTextParam(const ParamRec& p)
{
    return ElementOf(p.Typ) == ElementType::Text;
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

// Numbers compare as stored, so a difference in digits that the display cuts off still counts as a
// change.
bool ChangedFromDefault(const ParamRec& p)
{
    if (IsTextParam(p))
        return DisplayText(p.WertStr) != DisplayText(p.StdStr);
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
    // Nothing is rounded: with NachKomma 1, "21.50" is refused, while "21" and "21," pass with an
    // empty fraction.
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
    // Missing decimals count as 0: with NachKomma 2 and Skala 1, "21.5" goes 21, 215, 2150 and
    // then 21500.
    for (int k = 0; k < p.NachKomma; ++k)
        scaled = scaled * 10 + (k < fraction.size() ? fraction[k].digitValue() : 0);
    for (int k = 0; k < p.Skala; ++k)
        scaled *= 10;
    // The sign comes last because an integer part of 0 could not carry it: "-0.5" would turn into
    // 0.5.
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

QString OutOfRangeText(qint32 value, const ParamRec& p)
{
    return QStringLiteral("%1 liegt außerhalb von %2..%3")
        .arg(DisplayNumber(value, p), DisplayNumber(p.Min, p), DisplayNumber(p.Max, p));
}

QString TextValueProblem(const QString& text, const ParamRec& p)
{
    constexpr int FileTextWidth = 20;  // the text field of a parameter file record
    // A character without a Windows-1252 code does not survive the round trip. Past this test each
    // character is one byte, so the length below also holds for the file's field.
    if (FromCp1252(ToCp1252(text)) != text)
        return QStringLiteral("\"%1\" enthält Zeichen, die die Datei nicht speichern kann").arg(text);
    const int declared = TextLength(p.Typ);
    const int limit = declared > 0 ? qMin(declared, FileTextWidth) : FileTextWidth;
    if (text.size() > limit)
        return QStringLiteral("\"%1\" ist länger als %2 Zeichen").arg(text).arg(limit);
    return QString();
}

}  // namespace kembrix
