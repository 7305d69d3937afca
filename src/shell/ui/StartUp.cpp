#include "shell/ui/StartUp.h"

#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"

namespace kembrix {

void StartUp(Engine& engine, FrmMain& main)
{
    engine.core.FromBusy();
    main.ResizeControls();
    engine.core.ReInit(5);
    // Not shown here: a port that cannot be opened shows when an exchange fails.
    (void)engine.SetUpLink();
    main.show();
}

}  // namespace kembrix
