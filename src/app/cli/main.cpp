// kembrix-cli: the engine without windows, for scripted service work.

#include "CliCommands.h"
#include "CliHelp.h"
#include "CliOptions.h"
#include "CliOutputs.h"
#include "CliParamsByName.h"
#include "CliResultOutput.h"
#include "CliSelection.h"
#include "CliService.h"
#include "ConsoleFrontend.h"
#include "core/FileNames.h"
#include "core/GermanTranslations.h"
#include "core/ProgramInfo.h"
#include "core/Settings.h"
#include "ExitStatus.h"
#include "link/PermissionWatch.h"
#include "link/PortDevices.h"
#include "link/SystemSerialPort.h"
#include "shell/Engine.h"
#include "TerminalText.h"
#include "Utf8Console.h"

#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <cstdio>
#include <memory>

using namespace kembrix;

namespace {
int UsageError(const QString& reason)
{
    WriteTerminal(stderr, reason + QLatin1Char('\n') + CliUsage() + QLatin1Char('\n'));
    return 2;
}

// argc is taken by reference because Qt keeps that reference, so it must outlive the application
// object.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool needsGui)
{
    if (needsGui) {
        // Pages are drawn with fonts, which need a GUI application; no window is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

void ApplyIni(Globals& g, const QString& iniPath)
{
    const QString absolute = AbsoluteFileName(iniPath);  // keeps bytes that are not UTF-8
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    g.Inipath = QDir::toNativeSeparators(absolute.left(slash)) + QDir::separator();
    g.Inifile = absolute.mid(slash + 1);
}

// Clears the check of every parameter with this identifier; false when there is none.
bool Uncheck(Globals& g, const QString& ident)
{
    bool found = false;
    for (int i = 1; i < g.ParamCount; ++i) {
        if (g.Param[i].Ident == ident) {
            g.NodeChecked[i] = false;
            found = true;
        }
    }
    return found;
}

bool SelectByName(SelectionList& list, const QString& name, int& index)
{
    // indexOf() gives -1 for a name that is not in the list, which is how failure is told.
    index = list.items.indexOf(name);
    return index >= 0;
}
}  // namespace

int main(int argc, char** argv)
{
    const Utf8Console utf8Console;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);  // file names keep bytes that are not UTF-8
    const InfoRequest info = AskedForInfo(arguments);
    // "COMMAND --help" is that command's help; --help alone the program's.
    if (info == InfoRequest::Help && !HelpedCommand(arguments).isEmpty())
        return RunHelp(HelpedCommand(arguments));
    if (info != InfoRequest::None)
        return PrintInfo(info, QStringLiteral("kembrix-cli"), CliHelp());
    QString error;
    const std::optional<CliOptions> parsed = ParseCliOptions(arguments, error);
    const bool needsGui = parsed && parsed->command == QLatin1String("print");
    auto app = MakeApplication(argc, argv, needsGui);
    QCoreApplication::setOrganizationName(QStringLiteral("KEMBRIX"));
    QCoreApplication::setApplicationName(QStringLiteral("KEMBRIX"));
    // Qt's own texts (file errors such as "Existing file ... is not writable") in German too.
    InstallGermanTranslations(*app);
    if (!parsed)
        return UsageError(error);
    const CliOptions& o = *parsed;
    if (o.command == QLatin1String("help"))
        return RunHelp(o.args.value(0));
    if (const QString stream = StandardStreamProblem(o); !stream.isEmpty())
        return UsageError(stream);

    // The settings store is only read: the CLI never writes it.
    QSettings store;
    auto g = std::make_unique<Globals>();
    LoadSettings(store, *g, nullptr);
    if (!o.ini.isEmpty())
        ApplyIni(*g, o.ini);
    if (o.address)
        g->Adresse = *o.address;
    if (const std::optional<int> status = RunOfflineServiceCommand(o, *g))
        return *status;

    const PortDevices devices = PortDevices::FromStore(store, o.device);
    SystemSerialPort serial(devices);
    PermissionWatch port(serial, devices);  // tells which device failed to open, and why
    ConsoleFrontend console(*g, o.choose);
    console.SetPortReason([&port] { return port.TakeReason(); });
    if (ResultOnStandardOutput(o))
        console.SetReportStream(stderr);
    console.SetQuiet(o.quiet);
    console.SetTracing(o.verbose);
    ConsoleFrontend::InstallInterruptHandler();
    Engine engine(*g, console, port);

    engine.core.ReInit(5);
    int index = -1;
    if (!o.version.isEmpty()) {
        if (!SelectByName(g->ComboVN, o.version, index))
            return UsageError(QStringLiteral("unbekannte Version: ") + o.version);
        engine.core.SelectVersion(index);
    }
    if (!o.art.isEmpty()) {
        if (!SelectByName(g->ComboArt, o.art, index))
            return UsageError(QStringLiteral("unbekannte Anlageart: ") + o.art);
        engine.core.SelectInstallationType(index);
    }
    // A name that matches nothing would leave the parameter meant checked: a usage error.
    QString selectionError;
    if (!ApplyOnly(o, *g, selectionError))
        return UsageError(selectionError);
    for (const QString& ident : o.uncheck) {
        if (!Uncheck(*g, ident))
            return UsageError(QStringLiteral("--uncheck: unbekannter Ident: ") + ident);
    }
    const QString outputProblem = ConfigurationOutputProblem(o, *g, *g);
    if (!outputProblem.isEmpty())
        return UsageError(outputProblem);
    QString namesError;
    if (!TakeParameterNames(o, *g, namesError))
        return UsageError(namesError);
    if (CommandUsesLine(o.command))
        (void)engine.SetUpLink();  // a port that cannot be opened fails the command's first request, which says so

    const int status = RunCliCommand(o, engine, console);
    console.Finish();
    // Any message box reported an error, from reading the tables on.
    return WithMessages(status, console.MessageCount());
}
