#pragma once
// The program-wide tables, all four in one. The program owns one instance and hands it around
// by reference; a test builds its own. A function takes only the part it uses: a Globals
// converts to each of them, and the members keep their names (g.Param, g.Abbruch).

#include "core/ParamTable.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/VersionTable.h"

namespace kembrix {

struct Globals : ParamTable, VersionTable, Settings, Session {};

}  // namespace kembrix
