/*
 * Reads a named file or standard input into memory and returns either the complete bytes or an
 * error text with the bytes emptied. ReadInputFile checks the file type, then the size, and only
 * then calls ReadOpened, which chooses QFile or the C library by the name. The read loops and
 * ReadOpened may fetch more than the limit; that excess is how their callers recognise input that
 * is too large.
 */
#include "core/InputFile.h"

#include "core/FileNames.h"

#include <QFile>

#include <cerrno>
#include <system_error>

namespace kembrix {

namespace {
QString TooLarge(qint64 limit)
{
    return QStringLiteral("Die Datei ist größer als %1 Bytes.").arg(limit);
}

// Names that Qt can open go through QFile; names with raw bytes through the C library.
QString ReadOpened(const QString& path, qint64 limit, QByteArray& bytes)
{
    if (!HasRawBytes(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        // One extra byte is enough to show excess: with a limit of 10, a longer file yields 11
        // bytes and is refused, while one of exactly 10 passes.
        bytes = file.read(limit + 1);
        return file.error() == QFileDevice::NoError ? QString() : file.errorString();
    }
    std::FILE* file = OpenRawName(path, "rb");
    if (!file)
        return qt_error_string(errno);
    char chunk[64 * 1024];
    size_t got = 0;
    // The size is tested before each read, so bytes can exceed the limit by up to one chunk of
    // 65536.
    while (bytes.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, static_cast<qsizetype>(got));
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    std::fclose(file);
    return failed ? qt_error_string(error) : QString();
}
}  // namespace

InputFile ReadStandardInput(qint64 limit)
{
    InputFile in;
    char chunk[64 * 1024];
    size_t got = 0;
    while (in.bytes.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
        in.bytes.append(chunk, static_cast<qsizetype>(got));
    if (std::ferror(stdin) != 0)
        in.error = qt_error_string(errno);
    else if (in.bytes.size() > limit)
        in.error = TooLarge(limit);
    if (!in.error.isEmpty())
        in.bytes.clear();
    return in;
}

InputFile ReadInputFile(const QString& path, qint64 limit)
{
    InputFile in;
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(path), code);
    if (code) {
        in.error = QString::fromLocal8Bit(code.message().c_str());
        return in;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        in.error = QStringLiteral("Das ist keine gewöhnliche Datei (Ordner, Gerät oder Pipe).");
        return in;
    }
    // A file that is too large already is refused before a byte of it is read.
    const std::uintmax_t size = std::filesystem::file_size(NativePath(path), code);
    // A failed size query does not stop the read; the check after ReadOpened still applies the
    // limit.
    if (!code && size > static_cast<std::uintmax_t>(limit)) {
        in.error = TooLarge(limit);
        return in;
    }
    in.error = ReadOpened(path, limit, in.bytes);
    if (in.error.isEmpty() && in.bytes.size() > limit)
        in.error = TooLarge(limit);
    if (!in.error.isEmpty())
        in.bytes.clear();
    return in;
}

}  // namespace kembrix
