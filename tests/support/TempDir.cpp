#include "support/TempDir.h"

#include "core/Cp1252.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace kembrix::test {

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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TempFolder::~TempFolder()
{
    std::error_code code;
    std::filesystem::remove_all(std::filesystem::path(dir_.path().toStdString()), code);
}

}  // namespace kembrix::test
