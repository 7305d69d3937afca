#pragma once
// The texts of the frame protocol: request frames with their checksum, the checks of an
// answer, and the error texts of the link. Pure functions; the exchange itself is in Link.

#include <QString>

namespace kembrix {

// Every failure of the link is a text beginning with this.
inline const QString ErrorPrefix = QStringLiteral("ERROR: ");

// The sum of the character codes (Windows-1252) modulo 256 as two upper-case hex digits.
[[nodiscard]] QString FrameChecksum(const QString& text);

// "#", the address as two hex digits, the serial mode "02", the request text, the checksum
// and a carriage return.
[[nodiscard]] QString BuildFrame(int address, const QString& requestText);

// The data text of an answer (header, status, data, checksum, line end), or an error text.
[[nodiscard]] QString CheckAnswer(const QString& answer);

// The error text for the two-character code of an error answer.
[[nodiscard]] QString AnswerErrorText(const QString& code);

// The description of a line error event (with its leading blank), empty for other codes.
[[nodiscard]] QString CommEventText(int code);


}  // namespace kembrix
