/*
 * Converts file names between the system's form and QString, and builds absolute names, library
 * paths and open C streams from them. Outside Windows, decoding splits the bytes into valid UTF-8
 * runs and single escaped bytes, and encoding reverses that; absolute names, native paths and raw
 * opening all go through this pair. On Windows the same functions hand over to Qt or the
 * wide-character calls. No state is kept between calls.
 */
#include "core/FileNames.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <system_error>

namespace kembrix {

namespace {
constexpr char16_t EscapeBase = 0xDC00;

// A low surrogate right after a high one is half of an ordinary character: U+1F480 is stored as
// D83D DC80, and its DC80 must not be taken for byte 80.
bool IsEscapedByte(QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    const bool lone = i == 0 || !name[i - 1].isHighSurrogate();
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && lone;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at i, 0 when the byte starts none
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
int ValidSequence(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b = at(i);
    int length = 0;
    char32_t cp = 0;
    // C0 and C1 could only begin overlong two-byte forms, so the range starts at C2 and the
    // overlong test below needs only lengths 3 and 4.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name counts as invalid, which also keeps the loop
    // inside the array.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if (!IsContinuation(at(i + k)))
            return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    // ED B2 80 would decode to U+DC80 and be encoded again as the single byte 80; rejecting it
    // makes each of the three bytes an escape of its own.
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return overlong || surrogate || cp > 0x10FFFF ? 0 : length;
}
}  // namespace

#ifdef _WIN32

QString DecodeFileName(const QByteArray& bytes) { return QFile::decodeName(bytes); }
QByteArray EncodeFileName(const QString& name) { return QFile::encodeName(name); }
bool HasRawBytes(const QString& name) { (void)name; return false; }
QString AbsoluteFileName(const QString& name) { return QFileInfo(name).absoluteFilePath(); }
std::filesystem::path NativePath(const QString& name) { return std::filesystem::path(name.toStdWString()); }
std::FILE* OpenRawName(const QString& name, const char* mode)
{
    const std::wstring wide = QString::fromLatin1(mode).toStdWString();
    return _wfopen(name.toStdWString().c_str(), wide.c_str());
}

#else

QString DecodeFileName(const QByteArray& bytes)
{
    QString name;
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) { name += QString::fromUtf8(bytes.mid(runStart, end - runStart)); };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int length = ValidSequence(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        // The valid run before the byte must go out first to keep the order: 61 E4 62 becomes "a",
        // U+DCE4, "b".
        flush(i);
        name += QChar(static_cast<char16_t>(EscapeBase + b));
        runStart = ++i;
    }
    flush(bytes.size());
    return name;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsEscapedByte(name, i))
            continue;
        bytes += name.mid(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    bytes += name.mid(runStart).toUtf8();
    return bytes;
}

bool HasRawBytes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapedByte(name, i))
            return true;
    }
    return false;
}

QString AbsoluteFileName(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    // With an error code, current_path reports a vanished or unreadable folder here instead of
    // throwing.
    std::error_code code;
    const std::string current = std::filesystem::current_path(code).string();
    if (code)
        return QFileInfo(name).absoluteFilePath();
    return QDir::cleanPath(DecodeFileName(QByteArray::fromStdString(current)) + QLatin1Char('/') + name);
}

std::filesystem::path NativePath(const QString& name)
{
    const QByteArray bytes = EncodeFileName(name);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::FILE* OpenRawName(const QString& name, const char* mode)
{
    return std::fopen(EncodeFileName(name).constData(), mode);
}

#endif

QString WithDefaultSuffix(const QString& path, const QString& suffix)
{
    // Only the part after the last separator counts, so "a.b/c" still gets the suffix; without a
    // separator cut is -1 and the whole path is examined.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (path.isEmpty() || path.mid(cut + 1).contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

}  // namespace kembrix
