#include "core/Cp1252.h"

namespace kembrix {

namespace {
// Characters of the codes 0x80..0x9F. The five codes Windows-1252 leaves free are mapped to
// the C1 control of the same number, so that every byte comes back as it went in.
constexpr char16_t HighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr int Unmapped = '?';
}  // namespace

QChar Cp1252Char(int code)
{
    code &= 0xFF;
    if (code >= 0x80 && code <= 0x9F)
        return QChar(HighTable[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

int Cp1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] == u)
            return 0x80 + i;
    }
    return Unmapped;
}

QString FromCp1252(const QByteArray& bytes)
{
    // Latin-1 is right for every code but 0x80..0x9F, which are mended afterwards.
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(HighTable[c.unicode() - 0x80]);
    }
    return text;
}

QByteArray ToCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one character, so it becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(static_cast<char>(Cp1252Code(c)));
    }
    return bytes;
}

}  // namespace kembrix
