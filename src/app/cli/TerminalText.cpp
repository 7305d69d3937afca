/*
 * Converts text to bytes for a terminal, escaping control characters and undecodable file-name
 * bytes.
 */
#include "TerminalText.h"

namespace kembrix {

namespace {
bool IsControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

// A byte of a file name that is not UTF-8, as the file-name decoding carries it.
bool IsRawByte(const QString& text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    // A low surrogate after a high one is half of a real character and must stay.
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

QByteArray Escaped(int code)
{
    // Padded to two digits: 7 gives \x07.
    return QByteArray("\\x") + QByteArray::number(code, 16).toUpper().rightJustified(2, '0');
}
}  // namespace

QByteArray TerminalBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool control = IsControl(c);
        if (!control && !IsRawByte(text, i))
            continue;
        // Converts whole runs, because surrogate pairs must reach toUtf8() together.
        out += text.mid(runStart, i - runStart).toUtf8();
        // A raw byte carried as 0xDCE4 loses the 0xDC00 offset and prints as \xE4.
        out += Escaped(control ? c : c - 0xDC00);
        runStart = i + 1;
    }
    out += text.mid(runStart).toUtf8();
    return out;
}

void WriteTerminal(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = TerminalBytes(text);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace kembrix
