/*
 * Holds the output and file helpers of the commands. Loading and saving both set
 * engine.g.ParamFileName first, because LoadParamFile and SaveParamFile take no path of their own.
 */
#include "CliSupport.h"

#include "CliSelection.h"
#include "TerminalText.h"

#include "core/FileNames.h"
#include "core/Frontend.h"
#include "shell/Engine.h"

#include <cerrno>
#include <cstdio>

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#endif

namespace kembrix {

void PrintOut(const QString& text) { WriteTerminal(stdout, text + QLatin1Char('\n')); }

void PrintErr(const QString& text) { WriteTerminal(stderr, text + QLatin1Char('\n')); }

QString WriteStandardOutput(const QByteArray& bytes)
{
    // Text still in the buffer has to leave before the mode changes, or its LFs would go out
    // untranslated on Windows.
    std::fflush(stdout);
#if defined(Q_OS_WIN)
    const int previous = _setmode(_fileno(stdout), _O_BINARY);
#endif
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    const bool flushed = std::fflush(stdout) == 0;
    // Read at once, since the _setmode below may overwrite errno.
    const int error = errno;
#if defined(Q_OS_WIN)
    // -1 means the switch failed, so there is no earlier mode to restore.
    if (previous != -1)
        _setmode(_fileno(stdout), previous);
#endif
    return written && flushed ? QString() : qt_error_string(error);
}

bool OpenParamFile(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = AbsoluteFileName(path);
    return engine.files.LoadParamFile();
}

bool OpenSelected(const CliOptions& o, Engine& engine, const QString& path)
{
    if (!OpenParamFile(engine, path))
        return false;
    // The selection is applied only after a successful load, to the definitions the file left in
    // place.
    QString error;
    if (ApplyOnly(o, engine.g, error))
        return true;
    engine.frontend.MessageBox(error);
    return false;
}

bool SaveParamFileAs(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = AbsoluteFileName(path);
    return engine.files.SaveParamFile();
}

}  // namespace kembrix
