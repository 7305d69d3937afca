#pragma once
// What kembrix-cli writes to a terminal. Texts from files and from the line may hold control
// characters (an ESC in a parameter file's version field would steer the terminal): they are
// written as \xNN instead, as are the raw bytes of a file name that is not UTF-8.

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace kembrix {

// Control characters below 32 except tab and line feed, DEL and the C1 controls 128..159
// become \xNN (two upper-case hexadecimal digits); the rest is UTF-8.
QByteArray TerminalBytes(const QString& text);

// Writes the text so converted and flushes the stream.
void WriteTerminal(std::FILE* stream, const QString& text);

}  // namespace kembrix
