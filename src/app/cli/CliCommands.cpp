#include "CliCommands.h"

#include "CliService.h"
#include "ConsoleFrontend.h"
#include "core/FileNames.h"
#include "core/SaveFile.h"
#include "core/TreeBuilder.h"
#include "ExitStatus.h"
#include "print/paint/PdfOutput.h"
#include "shell/Engine.h"
#include "TerminalText.h"

#include <cstdio>

namespace kembrix {

namespace {
void PrintLine(const QString& text)
{
    WriteTerminal(stdout, text + QLatin1Char('\n'));
}

// Loads a parameter file as Open does: it becomes the current file, then is read.
bool Open(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = AbsoluteFileName(path);
    return engine.files.LoadParamFile();
}

bool SaveAs(Engine& engine, const QString& path, SavedValues which = SavedValues::Known)
{
    engine.g.ParamFileName = AbsoluteFileName(path);
    return engine.files.SaveParamFile(which);
}

// Refused before the exchange starts, so that a long receive is not lost at its end.
bool CanSave(Engine& engine, const QString& path)
{
    const QString target = AbsoluteFileName(path);
    const QString error = CheckSaveTarget(target);
    if (error.isEmpty())
        return true;
    engine.frontend.MessageBox(Core::FileErrorText(QStringLiteral("Fehler beim schreiben von"), target, error));
    return false;
}

int Show(const CliOptions& o, Engine& engine)
{
    if (!o.args.isEmpty() && !Open(engine, o.args.first()))
        return 1;
    for (const TreeNode& node : BuildTreeNodes(engine.g))
        PrintLine(QString(2 * node.level, QLatin1Char(' ')) + node.text);
    return 0;
}

// OUT is only ever replaced by values read from the controller: nothing read leaves it as it
// was, and it holds entry 0 and exactly the parameters read, never a default for one that
// failed, was not reached (a cancel, the dead-line question, a signal) or was unchecked.
// A cancelled receive keeps what it read, so it is saved as well.
int Receive(const CliOptions& o, Engine& engine)
{
    const QString& out = o.args.first();
    if (!CanSave(engine, out))
        return ExitFailed;
    const CommandResult result = engine.exchange.Receive();
    if (result.exchanged == 0)
        return ExitFailed;
    if (!SaveAs(engine, out, SavedValues::ReadOnly))
        return ExitFailed;
    return ExchangeExitStatus(result);
}

int Print(const CliOptions& o, Engine& engine)
{
    if (!Open(engine, o.args.first()))
        return 1;
    const QString error = PrintToPdf(engine.g, AbsoluteFileName(o.pdf), o.landscape);
    if (!error.isEmpty()) {
        engine.frontend.MessageBox(error);
        return 1;
    }
    return 0;
}
}  // namespace

int RunCliCommand(const CliOptions& o, Engine& engine, ConsoleFrontend& console)
{
    (void)console;
    const CliExchangeLog serviceLog(o, engine);
    if (const std::optional<int> status = RunServiceCommand(o, engine))
        return *status;
    const QString& c = o.command;
    if (c == QLatin1String("versions")) {
        for (const QString& v : engine.g.ComboVN.items)
            PrintLine(v);
        return 0;
    }
    if (c == QLatin1String("arts")) {
        for (const QString& a : engine.g.ComboArt.items)
            PrintLine(a);
        return 0;
    }
    if (c == QLatin1String("show"))
        return Show(o, engine);
    if (c == QLatin1String("convert"))
        return Open(engine, o.args[0]) && SaveAs(engine, o.args[1]) ? 0 : 1;
    if (c == QLatin1String("receive"))
        return Receive(o, engine);
    if (c == QLatin1String("send")) {
        if (!Open(engine, o.args.first()))
            return ExitFailed;
        return ExchangeExitStatus(engine.exchange.Send());
    }
    if (c == QLatin1String("compare")) {
        if (!Open(engine, o.args.first()))
            return ExitFailed;
        return ExchangeExitStatus(engine.exchange.Compare());
    }
    if (c == QLatin1String("print"))
        return Print(o, engine);
    return ExitUsage;
}

bool CommandUsesLine(const QString& command)
{
    return command == QLatin1String("receive") || command == QLatin1String("send")
           || command == QLatin1String("compare");
}

}  // namespace kembrix
