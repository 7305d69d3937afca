/*
 * Turns line settings into text and back. Parse trims and lowercases the text, splits it at
 * commas, sends the fields through Number and ParityFromLetter and fills a LineSettings once the
 * checks have passed; one bad field makes the whole result nullopt. ToText goes the other way with
 * LetterOf.
 */
#include "link/SerialPort.h"

#include <QStringList>

namespace kembrix {

namespace {

std::optional<Parity> ParityFromLetter(const QString& letter)
{
    if (letter == QLatin1String("n"))
        return Parity::None;
    if (letter == QLatin1String("o"))
        return Parity::Odd;
    if (letter == QLatin1String("e"))
        return Parity::Even;
    return std::nullopt;
}

QString LetterOf(Parity parity)
{
    switch (parity) {
    case Parity::None: return QStringLiteral("n");
    case Parity::Odd: return QStringLiteral("o");
    case Parity::Even: return QStringLiteral("e");
    }
    return QString();
}

// A field of digits only, as the line settings write them.
std::optional<int> Number(const QString& field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    // toInt also accepts a leading sign, so "+7" converts to 7; the look at the first character
    // turns it away.
    if (!ok || field.isEmpty() || !field.at(0).isDigit())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<LineSettings> LineSettings::Parse(const QString& text)
{
    const QStringList fields = text.trimmed().toLower().split(QLatin1Char(','));
    if (fields.size() != 4)
        return std::nullopt;
    const auto baud = Number(fields[0].trimmed());
    const auto parity = ParityFromLetter(fields[1].trimmed());
    const auto dataBits = Number(fields[2].trimmed());
    const auto stopBits = Number(fields[3].trimmed());
    // Emptiness is tested before the value is read: || stops at the first failure, so no empty
    // optional is dereferenced.
    if (!baud || *baud <= 0 || !parity || !dataBits || *dataBits < 5 || *dataBits > 8 || !stopBits
        || (*stopBits != 1 && *stopBits != 2))
        return std::nullopt;
    LineSettings settings;
    settings.baud = *baud;
    settings.parity = *parity;
    settings.dataBits = *dataBits;
    settings.stopBits = *stopBits;
    return settings;
}

QString LineSettings::ToText() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(baud).arg(LetterOf(parity)).arg(dataBits).arg(stopBits);
}

}  // namespace kembrix
