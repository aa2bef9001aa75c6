#pragma once
// The desktop program: window, engine loop, drawing, sound and input, from start to exit.
#include "app/desktop/DesktopOptions.h"

namespace app {

// Runs the game until the window closes, the game quits or the screenshot is taken; returns
// the process exit code.
int runDesktop(const DesktopOptions& options);

}  // namespace app
