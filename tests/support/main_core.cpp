#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Keeps any QSettings or standard path a test reaches away from the user's own store.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("KEMBRIX-test");
    QCoreApplication::setApplicationName("KEMBRIX-test");
    return RUN_ALL_TESTS();
}
