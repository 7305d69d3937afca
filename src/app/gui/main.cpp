// kembrix: the windows program. Start-up: splash, settings, main window, ReInit(5), link
// set-up, main window shown, splash closed.

#include "core/FileNames.h"
#include "core/paint/FontConfigWarmUp.h"
#include "core/ProgramInfo.h"
#include "core/ui/DeferredIconStyle.h"
#include "core/ui/QtTranslations.h"
#include "dialogs/ui/PortDeviceAccess.h"
#include "link/PermissionWatch.h"
#include "link/PortDevices.h"
#include "link/SystemSerialPort.h"
#include "params/FileMenu.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/FrmSplash.h"
#include "shell/ui/SettingsSession.h"
#include "shell/ui/StartOptions.h"
#include "shell/ui/StartUp.h"
#include "shell/ui/WindowsFrontend.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<QSettings> OpenStore(const QString& settingsFile)
{
    if (settingsFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("KEMBRIX"), QStringLiteral("KEMBRIX"));
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}

// The program's arguments; on a system whose file names are bytes, a name that is not UTF-8
// keeps them (Qt's own list would hold U+FFFD in their place).
QStringList Arguments(int argc, char** argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    return QCoreApplication::arguments();
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << kembrix::DecodeFileName(argv[i]);
    return arguments;
#endif
}

// The longest the start waits for a window manager to let the splash paint.
constexpr int SplashPaintMs = 200;

void LetPaint()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    // Help and version need no display, so they are answered before the application starts.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << kembrix::DecodeFileName(argv[i]);
    const kembrix::InfoRequest info = kembrix::AskedForInfo(arguments);
    if (info != kembrix::InfoRequest::None)
        return kembrix::PrintInfo(info, QStringLiteral("kembrix"), kembrix::StartHelp());

    kembrix::FontConfigWarmUp fonts;  // while the application connects to the display
    QApplication app(argc, argv);
    fonts.Wait();
    app.setStyle(new kembrix::DeferredIconStyle(QApplication::style()));
    QCoreApplication::setOrganizationName(QStringLiteral("KEMBRIX"));
    QCoreApplication::setApplicationName(QStringLiteral("KEMBRIX"));
    kembrix::InstallQtTranslations(app);  // German standard dialogs (qt6-translations-l10n)
    QString error;
    // QApplication has taken its own options out of argv by now.
    const auto options = kembrix::ParseStartOptions(Arguments(argc, argv), &error);
    if (!options) {
        std::fprintf(stderr, "kembrix: %s\nusage: kembrix [--settings FILE] [--ini PATH] [--device PATH] [FILE]\n",
                     qPrintable(error));
        return 2;
    }

    kembrix::FrmSplash splash;
    splash.show();
    LetPaint();

    const std::unique_ptr<QSettings> store = OpenStore(options->settingsFile);
    auto g = std::make_unique<kembrix::Globals>();  // the tables are large: not on the stack
    kembrix::WindowsFrontend frontend(*g);
    kembrix::SettingsSession session(*store, *g);
    const kembrix::WindowGeometry geometry = session.Load(options->iniPath);
    const kembrix::PortDevices devices = kembrix::PortDevices::FromStore(*store, options->device);
    kembrix::SystemSerialPort serial(devices);
    kembrix::PermissionWatch port(serial, devices);  // names a device the user may not open
    frontend.SetPortHint([&port] { return port.TakeHint(); });
    auto engine = std::make_unique<kembrix::Engine>(*g, frontend, port);

    kembrix::FrmMain main(*engine);
    frontend.Attach(&main);
    kembrix::StoredPortDevices portDevices(serial.Devices(), *store);
    portDevices.AlsoUpdate(port.Devices());
    main.SetPortDevices(&portDevices);
    main.ApplyGeometry(geometry);
    session.RestoreReport(main.Report());
    QObject::connect(&main, &kembrix::FrmMain::closing, [&session, &main](const kembrix::WindowGeometry* normal) {
        session.SaveReport(main.Report());
        session.Save(normal);
    });
    // Where a window manager maps the splash, it is exposed only after a round trip, which
    // the main window's construction has usually covered; otherwise wait a little for it.
    splash.WaitUntilPainted(SplashPaintMs);
    kembrix::StartUp(*engine, main);
    splash.close();
    if (!options->paramFile.isEmpty())
        main.Files().OpenFile(kembrix::AbsoluteFileName(options->paramFile));
    const int result = app.exec();
    frontend.Attach(nullptr);
    return result;
}
