#include "CliCommands.h"

#include "CliOutputs.h"
#include "CliParamsByName.h"
#include "CliResultOutput.h"
#include "CliService.h"
#include "CliSupport.h"
#include "ConsoleFrontend.h"
#include "core/FileNames.h"
#include "core/SaveFile.h"
#include "core/TreeBuilder.h"
#include "ExitStatus.h"
#include "print/paint/PdfOutput.h"
#include "shell/Engine.h"
#include "TerminalText.h"

#include <QElapsedTimer>
#include <cstdio>

namespace kembrix {

namespace {
void PrintLine(const QString& text)
{
    WriteTerminal(stdout, text + QLatin1Char('\n'));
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
    if (!o.args.isEmpty() && !OpenSelected(o, engine, o.args.first()))
        return 1;
    for (const TreeNode& node : BuildTreeNodes(engine.g, engine.g, engine.g))
        PrintLine(QString(2 * node.level, QLatin1Char(' ')) + node.text);
    return 0;
}

// OUT is only ever replaced by values read from the controller: nothing read leaves it as it
// was, and it holds entry 0 and exactly the parameters read, never a default for one that
// failed, was not reached (a cancel, the dead-line question, a signal) or was unchecked.
// A cancelled receive keeps what it read, so it is saved as well.
int Receive(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    const QString& out = o.args.first();
    if (!CanSave(engine, out))
        return ExitFailed;
    // The selection was made in the selected version: another one on the controller stops.
    const CommandResult result = engine.exchange.Receive(o.only.isEmpty() ? Exchange::OtherVersion::Adopt
                                                                          : Exchange::OtherVersion::Stop);
    // Nothing read leaves OUT as it was.
    const bool saved = result.exchanged > 0 && SaveAs(engine, out, SavedValues::ReadOnly);
    PrintExchangeResult(o, engine, clock, ReceiveRows(engine.g, result));
    if (!saved)
        return ExitFailed;
    return ExchangeExitStatus(result);
}

int Print(const CliOptions& o, Engine& engine)
{
    if (!OpenSelected(o, engine, o.args.first()))
        return 1;
    QString error;
    if (o.pdf == StandardStream) {
        QByteArray pdf;
        error = PrintToPdfBytes(engine.g, o.landscape, pdf);
        if (error.isEmpty())
            error = WriteStandardOutput(pdf);
        if (!error.isEmpty())
            error = QStringLiteral("Fehler beim Schreiben auf die Standardausgabe: ") + error;
    } else {
        error = PrintToPdf(engine.g, AbsoluteFileName(o.pdf), o.landscape);
    }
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
    QElapsedTimer clock;
    clock.start();
    const CliExchangeLog serviceLog(o, engine);
    if (const std::optional<int> status = RunServiceCommand(o, engine, clock))
        return *status;
    if (const std::optional<int> status = RunParameterCommand(o, engine, clock))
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
        return OpenSelected(o, engine, o.args[0]) && SaveAs(engine, o.args[1]) ? 0 : 1;
    if (c == QLatin1String("receive"))
        return Receive(o, engine, clock);
    if (c == QLatin1String("send")) {
        if (!OpenSelected(o, engine, o.args.first()))
            return ExitFailed;
        const CommandResult result = engine.exchange.Send();
        PrintExchangeResult(o, engine, clock, SendRows(engine.g, result));
        return ExchangeExitStatus(result);
    }
    if (c == QLatin1String("compare")) {
        if (!OpenSelected(o, engine, o.args.first()))
            return ExitFailed;
        const CommandResult result = engine.exchange.Compare();
        PrintExchangeResult(o, engine, clock, CompareRows(engine.g, result));
        return ExchangeExitStatus(result);
    }
    if (c == QLatin1String("print"))
        return Print(o, engine);
    return ExitUsage;
}

bool CommandUsesLine(const QString& command)
{
    return command == QLatin1String("receive") || command == QLatin1String("send")
           || command == QLatin1String("compare") || command == QLatin1String("get")
           || command == QLatin1String("set");
}

}  // namespace kembrix
