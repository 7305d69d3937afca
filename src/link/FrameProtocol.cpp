/*
 * Builds request frames and takes answers apart, working on texts only. BuildFrame closes a
 * request with FrameChecksum, and CheckAnswer applies the same sum to what came back before it
 * hands out the data. Failures come back in the same QString as data, marked by ErrorPrefix, so a
 * caller must ask IsError before it uses a result.
 */
#include "link/FrameProtocol.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "link/Link.h"
#include "link/SerialPort.h"

namespace kembrix {

namespace {
constexpr int MinAnswerLength = 9;  // header 5, status 1, checksum 2, line end 1
}  // namespace

bool IsError(const QString& text) { return text.left(7) == ErrorPrefix; }

QString FrameChecksum(const QString& text)
{
    int sum = 0;
    for (const QChar c : text)
        sum += Cp1252Code(c);
    return ToHex(sum % 256, 2);
}

QString BuildFrame(int address, const QString& requestText)
{
    // Address 1 and "v00" give "#0102v00"; its character codes add up to 444, and 444 % 256 = 188,
    // so "BC" and the carriage return follow.
    const QString frame = QStringLiteral("#") + ToHex(address, 2) + QStringLiteral("02") + requestText;
    return frame + FrameChecksum(frame) + QChar(13);
}

QString CheckAnswer(const QString& answer)
{
    const int length = answer.size();
    if (length < MinAnswerLength)
        return ErrorPrefix + QStringLiteral("unvollständige Antwort: ") + answer;
    // Tested before the checksum, so a refusal is reported by its code whatever its checksum says.
    if (answer.at(5) == QLatin1Char('?'))
        return AnswerErrorText(answer.mid(6, 2));
    // Positions 1..L-3 are checked; the checksum sits at L-2 and L-1, the line end at L.
    if (FrameChecksum(answer.left(length - 3)) != answer.mid(length - 3, 2))
        return ErrorPrefix + QStringLiteral(" Checksumme Falsch");
    // The data begins after five header characters and the status: of 13 characters, the 4 at
    // indexes 6 to 9 are data. An answer of exactly 9 has none and gives an empty text, which is
    // no error.
    return answer.mid(6, length - MinAnswerLength);
}

QString AnswerErrorText(const QString& code)
{
    if (code == QLatin1String("02"))
        return ErrorPrefix + QStringLiteral(" Code 02 Falscher Serialmode");
    if (code == QLatin1String("04"))
        return ErrorPrefix + QStringLiteral(" Code 04 Falsches Kennzeichen");
    if (code == QLatin1String("05"))
        return ErrorPrefix + QStringLiteral(" Code 05 Falsche Anzahl Parameter");
    if (code == QLatin1String("06"))
        return ErrorPrefix + QStringLiteral(" Code 06 Falsches Zeichen");
    if (code == QLatin1String("07"))
        return ErrorPrefix + QStringLiteral(" Code 07 Falsche Datensatznummer");
    // A code without a text of its own is shown as received; it still carries the prefix, so
    // RequestRetry repeats the request.
    return ErrorPrefix + QStringLiteral(" Code ") + code;
}

QString CommEventText(int code)
{
    switch (code) {
    case CommEvents::Break:
        return QStringLiteral(" Es wurde ein Anhaltesignal (Break-Signal) empfangen.");
    case CommEvents::Frame:
        return QStringLiteral(" Datenblockfehler (Framing Error). Die Hardware hat einen Datenblockfehler entdeckt.");
    case CommEvents::Overrun:
        return QStringLiteral(" Anschlußüberlauf (Port Overrun). Es ist ein Zeichen verlorengegangen, da die "
                              "Hardware nicht in der Lage war, dieses Zeichen zu lesen, bevor das nächste "
                              "Zeichen eintraf.");
    case CommEvents::RxOver:
        return QStringLiteral(" Überlauf des Empfangspuffers (Receive Buffer Overflow). Der Empfangspuffer ist voll.");
    case CommEvents::RxParity:
        return QStringLiteral(" Paritätsfehler (Parity Error). Die Hardware hat einen Paritätsfehler entdeckt.");
    case CommEvents::TxFull:
        return QStringLiteral(" Sendepuffer voll (Transmit Buffer Full). Bei dem Versuch, ein Zeichen in die "
                              "Warteschlange aufzunehmen, wurde festgestellt, daß der Sendepuffer voll war.");
    case CommEvents::Dcb:
        return QStringLiteral(" Unerwarteter Fehler beim Abrufen des Device Control Block (DCB) für den Anschluß.");
    default:
        // The empty text tells SendReceive to leave its error message as it is.
        return QString();
    }
}

}  // namespace kembrix
