#include "core/SaveFile.h"

#include "core/FileNames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kembrix {

namespace fs = std::filesystem;

namespace {

QString Described(const std::error_code& code) { return QString::fromLocal8Bit(code.message().c_str()); }

std::FILE* OpenPath(const fs::path& path, const char* mode)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), QString::fromLatin1(mode).toStdWString().c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// Where the bytes go and what stands there now. A symbolic link is followed, so that the link
// stays and the file it names is replaced.
struct Target {
    fs::path path;
    bool exists = false;
    fs::perms perms = fs::perms::none;
    QString error;
};

Target Examine(const QString& name)
{
    Target t;
    t.path = NativePath(name);
    std::error_code code;
    if (fs::is_symlink(fs::symlink_status(t.path, code))) {
        const fs::path resolved = fs::weakly_canonical(t.path, code);
        if (!code)
            t.path = resolved;
    }
    const fs::file_status status = fs::status(t.path, code);
    t.exists = fs::exists(status);
    if (t.exists && !fs::is_regular_file(status)) {
        // Renaming over it would replace a folder or a device by a file.
        t.error = QStringLiteral("Das Ziel ist keine Datei.");
        return t;
    }
    t.perms = status.permissions();
    if (t.exists) {
        // A file the user may not write is not replaced either (the folder may still allow it).
        std::FILE* probe = OpenPath(t.path, "r+b");
        if (!probe)
            t.error = qt_error_string(errno);
        else
            std::fclose(probe);
    }
    return t;
}

// A new file beside the target, under a name no other file has; nullptr with error set when
// the folder takes none.
std::FILE* CreateBeside(const fs::path& target, fs::path& created, QString& error)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString suffix = QStringLiteral(".kembrix-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        created = target;
        created += NativePath(suffix);
        std::FILE* file = OpenPath(created, "wbx");
        if (file)
            return file;
        if (errno != EEXIST)
            break;
    }
    error = qt_error_string(errno);
    return nullptr;
}

// The target examined and a new file made beside it; nullptr with error set when either fails.
std::FILE* StartSaving(const QString& path, Target& target, fs::path& temporary, QString& error)
{
    target = Examine(path);
    error = target.error;
    return error.isEmpty() ? CreateBeside(target.path, temporary, error) : nullptr;
}

// Every byte written, or the system's reason why not. Unbuffered, so that no write is left for
// a final flush whose failure would go unseen.
QString WriteAll(std::FILE* file, const QByteArray& bytes)
{
    std::setvbuf(file, nullptr, _IONBF, 0);
    const size_t size = static_cast<size_t>(bytes.size());
    size_t done = 0;
    errno = 0;
    while (done < size) {
        const size_t n = std::fwrite(bytes.constData() + done, 1, size - done, file);
        if (n == 0)
            break;
        done += n;
    }
    if (done == size)
        return QString();
    return errno != 0 ? qt_error_string(errno) : QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden.");
}

}  // namespace

QString SaveFile(const QString& path, const QByteArray& bytes)
{
    Target target;
    fs::path temporary;
    QString error;
    std::FILE* file = StartSaving(path, target, temporary, error);
    if (!file)
        return error;
    error = WriteAll(file, bytes);
    if (std::fclose(file) != 0 && error.isEmpty())
        error = qt_error_string(errno);
    std::error_code code;
    if (error.isEmpty() && target.exists)
        fs::permissions(temporary, target.perms, code);  // the new file keeps who may read it
    if (error.isEmpty()) {
        fs::rename(temporary, target.path, code);
        if (!code)
            return QString();
        error = Described(code);
    }
    fs::remove(temporary, code);
    return error;
}

QString CheckSaveTarget(const QString& path)
{
    Target target;
    fs::path temporary;
    QString error;
    std::FILE* file = StartSaving(path, target, temporary, error);
    if (!file)
        return error;
    std::fclose(file);
    std::error_code code;
    fs::remove(temporary, code);
    return QString();
}

}  // namespace kembrix
