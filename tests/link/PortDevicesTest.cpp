// Port numbers to devices: the run's device, the store's entry, the system's usual name.

#include "link/PortDevices.h"

#include <QSettings>
#include <QTemporaryDir>
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

namespace kembrix {
namespace {

// Checks which device a port number leads to: the override given to FromStore comes first, then a
// filled Settings/PortN entry, then the system's name. Each test gets its own empty settings file
// in a temporary directory, which is declared first because the store's path is built from it.
class PortDevicesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QSettings store{dir.filePath(QStringLiteral("KEMBRIX.conf")), QSettings::IniFormat};
};

TEST_F(PortDevicesTest, withoutStoreOrOverride_usesTheSystemName)
{
    const PortDevices devices = PortDevices::FromStore(store, QString());
#ifdef Q_OS_WIN
    EXPECT_EQ(devices.DeviceFor(1), QStringLiteral("COM1"));
    EXPECT_EQ(devices.DeviceFor(8), QStringLiteral("COM8"));
#else
    // Linux counts its ports from 0, so number 1 is ttyS0 and 8 is ttyS7. Number 0 has no device.
    EXPECT_EQ(devices.DeviceFor(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(devices.DeviceFor(8), QStringLiteral("/dev/ttyS7"));
#endif
    EXPECT_EQ(devices.DeviceFor(0), QString());
}

// Port2 stands in another group and Port3 is empty, so both fall back to the system name.
TEST_F(PortDevicesTest, storeEntry_namesTheDeviceOfItsNumberOnly)
{
    store.setValue(QStringLiteral("Settings/Port1"), QStringLiteral("/dev/ttyUSB0"));
    store.setValue(QStringLiteral("Settings/Port3"), QString());  // an empty entry counts as none
    store.setValue(QStringLiteral("Other/Port2"), QStringLiteral("/dev/elsewhere"));
    const PortDevices devices = PortDevices::FromStore(store, QString());
    EXPECT_EQ(devices.DeviceFor(1), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(devices.DeviceFor(2), PortDevices::DefaultDevice(2));
    EXPECT_EQ(devices.DeviceFor(3), PortDevices::DefaultDevice(3));
}

// The override beats the entry for 1 and also covers 2 and 8, which have none.
TEST_F(PortDevicesTest, override_winsForEveryNumber)
{
    store.setValue(QStringLiteral("Settings/Port1"), QStringLiteral("/dev/ttyUSB0"));
    const PortDevices devices = PortDevices::FromStore(store, QStringLiteral("/dev/pts/7"));
    for (const int n : {1, 2, 8})
        EXPECT_EQ(devices.DeviceFor(n), QStringLiteral("/dev/pts/7"));
}

}  // namespace
}  // namespace kembrix
