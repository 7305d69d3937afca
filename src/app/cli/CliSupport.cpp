#include "CliSupport.h"

#include "CliSelection.h"
#include "TerminalText.h"

#include "core/FileNames.h"
#include "core/Frontend.h"
#include "shell/Engine.h"

namespace kembrix {

void PrintOut(const QString& text) { WriteTerminal(stdout, text + QLatin1Char('\n')); }

void PrintErr(const QString& text) { WriteTerminal(stderr, text + QLatin1Char('\n')); }

bool OpenParamFile(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = AbsoluteFileName(path);
    return engine.files.LoadParamFile();
}

bool OpenSelected(const CliOptions& o, Engine& engine, const QString& path)
{
    if (!OpenParamFile(engine, path))
        return false;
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
