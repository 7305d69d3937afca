// A device the user may not open: the report line stays as it is, and the message box says
// why and what to do.

#include "dialogs/ui/DialogReport.h"
#include "link/PermissionWatch.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/WindowsFrontend.h"
#include "support/FakeController.h"
#include "support/FakeSerialPort.h"
#include "support/SmallConfig.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

const QString Device = QStringLiteral("/dev/ttyUSB0");

struct DeniedFixture {
    explicit DeniedFixture(bool denied)
        : watch(port, Devices(), [this, denied](const QString& device) {
              checked << device;
              return denied;
          })
    {
        frontend.Attach(&main);
        frontend.SetMessageSink([this](const QString& text) { messages << text; });
        frontend.SetPortHint([this] { return watch.TakeHint(); });
        config.Apply(*g);
        port.UseClock(engine.timers);
        port.missingPorts.insert(1);  // every opening of COM1 fails
    }
    ~DeniedFixture() { frontend.Attach(nullptr); }

    static PortDevices Devices()
    {
        PortDevices devices;
        devices.SetDevice(1, Device);
        return devices;
    }
    void Start()
    {
        engine.core.FromBusy();
        engine.core.ReInit(5);
        (void)engine.SetUpLink();  // start-up shows no port error, with or without a hint
        main.show();
        (void)QTest::qWaitForWindowExposed(&main);
    }
    void Receive() { QTest::mouseClick(main.findChild<QPushButton*>("CommandEmpfangen"), Qt::LeftButton); }
    QString Log() { return main.Report().findChild<QPlainTextEdit*>("TextBox")->toPlainText(); }

    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    SmallConfig config;
    WindowsFrontend frontend{*g};
    FakeSerialPort port;
    QStringList checked;
    PermissionWatch watch;
    Engine engine{*g, frontend, watch};
    FrmMain main{engine};
    QStringList messages;
};

TEST(PermissionHintTest, deniedDevice_messageBoxAddsTheDialoutLine_reportLineUnchanged)
{
    struct Case {
        bool denied;
        QStringList messages;
    };
    const QString line = QStringLiteral("ERROR: COM 1 nicht verfügber");
    const Case cases[] = {
        {true, {line + "\r\nKeine Berechtigung für /dev/ttyUSB0 — Benutzer zur Gruppe dialout hinzufügen."}},
        {false, {}},  // missing or held: the report alone tells it, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.denied ? "denied" : "not denied");
        DeniedFixture f(c.denied);
        f.Start();
        EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join('|').toStdString();

        f.Receive();

        EXPECT_EQ(f.messages, c.messages);
        const QString log = f.Log();
        // Nothing answered: the port and the device behind it are named.
        EXPECT_EQ(log, "Empfangen..\n" + line + "\nKeine Antwort von COM1 (" + Device + "), Adresse 1\nEmpfangen abgebrochen")
            << log.toStdString();
        EXPECT_TRUE(f.checked.contains(Device));
    }
}

TEST(PermissionHintTest, everyCommand_showsTheHintOnce)
{
    DeniedFixture f(true);
    f.Start();
    f.Receive();
    f.Receive();
    ASSERT_EQ(f.messages.size(), 2);  // one per command, though each tried three openings
    EXPECT_EQ(f.messages[0], f.messages[1]);
    EXPECT_GE(f.port.openings.size(), 7);  // start-up, then three version attempts per receive
}

TEST(PermissionHintTest, manyPortErrorsInOneCommand_showOneMessageBox)
{
    // The controller is found, then the device is taken away: every parameter fails to open.
    DeniedFixture f(true);
    f.port.missingPorts.clear();
    FakeController controller(f.port);
    controller.SetCommandLetters("WR");
    controller.versionData = "TST-000A";  // TST-001.0
    controller.anyRecord = true;
    controller.SetRecord(0x0010, 0);  // installation type A1
    f.Start();
    const int opened = f.port.openings.size() + 2;  // the version and the installation type
    f.port.refuseOpen = [&f, opened](int, const LineSettings&) { return f.port.openings.size() >= opened; };

    f.Receive();

    EXPECT_GE(f.Log().count("ERROR: COM 1 nicht verfügber"), 2) << f.Log().toStdString();
    EXPECT_EQ(f.messages.size(), 1) << f.messages.join('|').toStdString();
}

}  // namespace
}  // namespace kembrix::test
