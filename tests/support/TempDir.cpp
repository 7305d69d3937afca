#include "support/TempDir.h"

#include "core/Cp1252.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace kembrix::test {

TempDirOfAnyNames::~TempDirOfAnyNames()
{
    if (!isValid() || !autoRemove())
        return;
    std::error_code ignored;  // what cannot be removed is left to QTemporaryDir's own try
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path()).toStdString()), ignored);
}

void WriteTextFile(const QString& path, const QStringList& lines)
{
    WriteBytes(path, ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace kembrix::test
