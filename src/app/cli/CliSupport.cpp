#include "CliSupport.h"

#include "core/Engine.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace kembrix {

namespace {
void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}
}  // namespace

void PrintOut(const QString& text) { Print(stdout, text); }

void PrintErr(const QString& text) { Print(stderr, text); }

bool OpenParamFile(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = QFileInfo(path).absoluteFilePath();
    return engine.files.LoadParamFile();
}

bool SaveParamFileAs(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = QFileInfo(path).absoluteFilePath();
    return engine.files.SaveParamFile();
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

}  // namespace kembrix
