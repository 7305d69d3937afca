#pragma once
// The start-up of the windows program after the settings are read: the one sequence that
// kembrix's main and the window tests run, so that tests start the window as users do.

namespace kembrix {

class Engine;
class FrmMain;

// Ready, controls placed, ReInit(5), link slot 1 set up, the main window shown. A port that
// cannot be opened shows up at the first exchange, not here.
void StartUp(Engine& engine, FrmMain& main);

}  // namespace kembrix
