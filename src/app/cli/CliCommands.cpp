#include "CliCommands.h"

#include "ConsoleFrontend.h"
#include "TerminalText.h"
#include "core/Engine.h"
#include "core/TreeBuilder.h"

#include <QFileInfo>
#include <cstdio>

#if defined(KEMBRIX_HAVE_UI) && __has_include("print/ui/PrintCommand.h")
#include "print/ui/PrintCommand.h"
#define KEMBRIX_CLI_PRINT 1
#endif

namespace kembrix {

namespace {
void PrintLine(const QString& text)
{
    WriteTerminal(stdout, text + QLatin1Char('\n'));
}

// Loads a parameter file as Open does: it becomes the current file, then is read.
bool Open(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = QFileInfo(path).absoluteFilePath();
    return engine.files.LoadParamFile();
}

bool SaveAs(Engine& engine, const QString& path)
{
    engine.g.ParamFileName = QFileInfo(path).absoluteFilePath();
    return engine.files.SaveParamFile();
}

int Show(const CliOptions& o, Engine& engine)
{
    if (!o.args.isEmpty() && !Open(engine, o.args.first()))
        return 1;
    for (const TreeNode& node : BuildTreeNodes(engine.g))
        PrintLine(QString(2 * node.level, QLatin1Char(' ')) + node.text);
    return 0;
}

int Receive(const CliOptions& o, Engine& engine)
{
    const CommandResult result = engine.exchange.CommandEmpfangen_Click();
    // A cancelled receive keeps what it read, so it is saved as well.
    if (!result.finished && !ConsoleFrontend::Interrupted())
        return 1;
    const bool saved = SaveAs(engine, o.args.first());
    return result.finished && saved ? 0 : 1;
}

int Print(const CliOptions& o, Engine& engine)
{
    if (!Open(engine, o.args.first()))
        return 1;
#ifdef KEMBRIX_CLI_PRINT
    const QString error = PrintToPdf(engine.g, QFileInfo(o.pdf).absoluteFilePath(), o.landscape);
    if (!error.isEmpty()) {
        engine.frontend.MessageBox(error);
        return 1;
    }
    return 0;
#else
    engine.frontend.MessageBox(QStringLiteral("Drucken ist in diesem Build nicht verfügbar."));
    return 1;
#endif
}
}  // namespace

int RunCliCommand(const CliOptions& o, Engine& engine, ConsoleFrontend& console)
{
    (void)console;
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
            return 1;
        return engine.exchange.CommandSenden_Click().finished ? 0 : 1;
    }
    if (c == QLatin1String("compare")) {
        if (!Open(engine, o.args.first()))
            return 1;
        const CommandResult r = engine.exchange.CommandVergleichen_Click();
        return r.finished && r.differences == 0 ? 0 : 1;
    }
    if (c == QLatin1String("print"))
        return Print(o, engine);
    return 2;
}

}  // namespace kembrix
