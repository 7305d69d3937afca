#pragma once
// The engine with a configuration loaded as at start-up: the tables, a recording person, the
// core and the parameter-file commands. LoadedSmallConfig is the test fixture over SmallConfig.

#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"

#include <gtest/gtest.h>
#include <memory>

namespace kembrix::test {

struct LoadedConfig {
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    Core core{*g, person};
    ParamFileCommands files{core};

    // Reads the version table iniFile in folder (ending in a separator) and loads the first version.
    void Load(const QString& folder, const QString& iniFile = QStringLiteral("VF.INI"));
    // The same for the version table file at iniPath.
    void LoadIni(const QString& iniPath);
    void Load(const SmallConfig& config);
    // The entry of the parameter ident, -1 when the table has none; entry 0 counts too.
    int IndexOf(const QString& ident) const;
    // Saves the table as the file path with the program's own command; returns path.
    QString SaveAs(const QString& path);
};

struct LoadedSmallConfig : ::testing::Test, LoadedConfig {
    SmallConfig config;
    void SetUp() override { Load(config); }
};

}  // namespace kembrix::test
