/*
 * Checks that LoadSettings and SaveSettings carry the program's settings and the window geometry
 * through an ini file. Loading overwrites the fields with the stored value or, if that is absent
 * or unusable, with the default. The geometry goes by pointer, and null on saving means that there
 * is none to store.
 */
#include "core/Globals.h"
#include "core/Settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kembrix;

namespace {

struct SettingsFixture : ::testing::Test {
    // Must stand before file, whose initialiser uses it. The folder is deleted with the fixture.
    QTemporaryDir dir;
    QString file = dir.filePath("settings.ini");
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
};

TEST_F(SettingsFixture, emptyStore_givesTheDefaults)
{
    QSettings store(file, QSettings::IniFormat);
    // Starts with other values to show that loading really writes the defaults.
    WindowGeometry geo{1, 2, 3, 4};
    LoadSettings(store, *g, &geo);
    EXPECT_EQ(geo.left, 1000);
    EXPECT_EQ(geo.top, 1000);
    EXPECT_EQ(geo.width, 6500);
    EXPECT_EQ(geo.height, 6500);
    EXPECT_EQ(g->Adresse, 1);
    EXPECT_EQ(g->Schnittstelle, 1);
    EXPECT_EQ(g->Inifile, "VF.INI");
    EXPECT_EQ(g->Inipath, ProgramDirectory());
    EXPECT_EQ(g->Userpath, ProgramDirectory());
}

TEST_F(SettingsFixture, valuesRoundTrip_underGroupSettings)
{
    {
        // This store ends with the block, and its destructor writes the values out before the next
        // one opens the file.
        QSettings store(file, QSettings::IniFormat);
        g->Adresse = 17;
        g->Schnittstelle = 3;
        g->Userpath = "/home/u/lpf";
        g->Inipath = "/etc/kembrix/";
        g->Inifile = "ANDERE.INI";
        const WindowGeometry geo{1500, 1200, 9000, 7000};
        SaveSettings(store, *g, &geo);
    }
    QSettings store(file, QSettings::IniFormat);
    // The keys are checked by name, since a renamed key would survive the round trip but lose
    // settings already stored.
    EXPECT_EQ(store.value("Settings/Adresse").toString(), "17");
    EXPECT_EQ(store.value("Settings/MainWidth").toString(), "9000");
    auto back = std::make_unique<Globals>();
    WindowGeometry geo;
    LoadSettings(store, *back, &geo);
    EXPECT_EQ(back->Adresse, 17);
    EXPECT_EQ(back->Schnittstelle, 3);
    EXPECT_EQ(back->Userpath, "/home/u/lpf");
    EXPECT_EQ(back->Inipath, "/etc/kembrix/");
    EXPECT_EQ(back->Inifile, "ANDERE.INI");
    EXPECT_EQ(geo.left, 1500);
    EXPECT_EQ(geo.height, 7000);
}

TEST_F(SettingsFixture, withoutGeometry_theStoredPositionIsKept)
{
    QSettings store(file, QSettings::IniFormat);
    const WindowGeometry geo{1500, 1200, 9000, 7000};
    SaveSettings(store, *g, &geo);
    SaveSettings(store, *g, nullptr);  // closed while maximised
    EXPECT_EQ(store.value("Settings/MainLeft").toString(), "1500");
}

TEST_F(SettingsFixture, valueThatIsNoNumber_fallsBackToItsDefault)
{
    QSettings store(file, QSettings::IniFormat);
    store.setValue("Settings/Adresse", "zwölf");
    store.setValue("Settings/Schnittstelle", "");
    // The whole text must be a number: "12x" gives the default 1000, not 12 as NumberFromText
    // would read it.
    store.setValue("Settings/MainTop", "12x");
    WindowGeometry geo;
    LoadSettings(store, *g, &geo);
    EXPECT_EQ(g->Adresse, 1);
    EXPECT_EQ(g->Schnittstelle, 1);
    EXPECT_EQ(geo.top, 1000);
}

}  // namespace
