// GameApp: one run of the game as the command line asks for it.
//
// Makes the engine and its host (a window, or headless), builds the game scene, and runs
// frames until the window closes, the script or the autopilot is done, or the game-time
// limit is reached. Returns the process's exit status.
#pragma once

#include "app/Options.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
