/*
 * Holds the output, parameter-file and file-writing helpers that the commands share.
 */
#include "CliSupport.h"

#include "TerminalText.h"

#include "core/Engine.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kembrix {

void PrintOut(const QString& text) { WriteTerminal(stdout, text + QLatin1Char('\n')); }

void PrintErr(const QString& text) { WriteTerminal(stderr, text + QLatin1Char('\n')); }

bool OpenParamFile(Engine& engine, const QString& path)
{
    // LoadParamFile() takes no path, so the name must be set first.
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
    // QSaveFile replaces the target only on commit(), so a failed or short write leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

}  // namespace kembrix
