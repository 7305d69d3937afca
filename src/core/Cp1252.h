#pragma once
// Single-byte texts (definition files, parameter files, records on the line) are Windows-1252,
// the same way in and out. Characters without a Windows-1252 code become '?'.

#include <QByteArray>
#include <QString>

namespace kembrix {

[[nodiscard]] QString FromCp1252(const QByteArray& bytes);
[[nodiscard]] QByteArray ToCp1252(const QString& text);
// The code of one character (0..255), and the character of one code.
int Cp1252Code(QChar c);
QChar Cp1252Char(int code);

}  // namespace kembrix
