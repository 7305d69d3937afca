// Why an opening failed: the user's missing permission is told apart from a missing or held
// device.

#include "link/PermissionWatch.h"
#include "support/FakeSerialPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

TEST(PermissionWatchTest, takeHint_onlyAfterAnOpeningRefusedForPermission_andOnce)
{
    struct Case {
        const char* name;
        bool opens;
        bool denied;
        bool hint;
    };
    const Case cases[] = {
        {"refused, denied", false, true, true},
        {"refused, not denied (missing, held)", false, false, false},
        {"opened", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSerialPort port;
        if (!c.opens)
            port.missingPorts.insert(3);
        PortDevices devices;
        devices.SetDevice(3, "/dev/ttyACM1");
        QStringList asked;
        PermissionWatch watch(port, devices, [&](const QString& device) {
            asked << device;
            return c.denied;
        });
        EXPECT_EQ(watch.Open(3, LineSettings{}), c.opens);
        EXPECT_EQ(watch.IsOpen(), c.opens);
        EXPECT_EQ(watch.TakeHint(),
                  c.hint ? "Keine Berechtigung für /dev/ttyACM1 — Benutzer zur Gruppe dialout hinzufügen." : "");
        EXPECT_EQ(watch.TakeHint(), "");
        EXPECT_EQ(asked, c.opens ? QStringList() : QStringList{"/dev/ttyACM1"});
    }
}

// What kembrix-cli shows on standard error after the port error: the port's own words (the
// device and the system's reason), with the way out when the user lacks the permission.
TEST(PermissionWatchTest, takeReason_namesTheDeviceAndWhy_once_andNotAfterASuccessfulOpening)
{
    struct Case {
        const char* name;
        bool opens;
        bool denied;
        const char* reason;
    };
    const Case cases[] = {
        {"refused, denied", false, true, "cannot open port 3 — Benutzer zur Gruppe dialout hinzufügen."},
        {"refused, missing or held", false, false, "cannot open port 3"},
        {"opened", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSerialPort port;
        if (!c.opens)
            port.missingPorts.insert(3);
        PortDevices devices;
        devices.SetDevice(3, "/dev/ttyACM1");
        PermissionWatch watch(port, devices, [&](const QString&) { return c.denied; });
        (void)watch.Open(3, LineSettings{});
        EXPECT_EQ(watch.TakeReason(), c.reason);
        EXPECT_EQ(watch.TakeReason(), "");
    }
}

TEST(PermissionWatchTest, successfulOpening_clearsAnEarlierRefusal)
{
    FakeSerialPort port;
    port.failingOpens = 1;
    PermissionWatch watch(port, PortDevices(), [](const QString&) { return true; });
    EXPECT_FALSE(watch.Open(1, LineSettings{}));
    EXPECT_TRUE(watch.Open(1, LineSettings{}));
    EXPECT_EQ(watch.TakeHint(), "");
    EXPECT_EQ(watch.TakeReason(), "");
}

TEST(PermissionWatchTest, deviceDenied_missingAndAccessibleFilesAreNot)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tty");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(DeviceDenied(dir.filePath("missing")));
    EXPECT_FALSE(DeviceDenied(file));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));  // read-only: not enough
    // Denied exactly when opening it for reading and writing fails: for a user, but not for
    // the administrator, who opens it all the same.
    QFile probe(file);
    const bool opens = probe.open(QIODevice::ReadWrite);
    EXPECT_EQ(DeviceDenied(file), !opens);
}

}  // namespace
}  // namespace kembrix::test
