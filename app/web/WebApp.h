#pragma once
// The game in the page: a WebGL2 canvas, the page's input and sound, the store in the page's
// storage, and the browser's animation frame for the main loop. Each frame runs one engine
// tick of the frame's own length (the engine's fixed physics steps inside it, as on the
// desktop), then draws.
#include <string>

namespace app {

struct WebOptions {
  int buildIndex = 0;           // the first scene
  int phone = -1;               // 1 the phone's layout, 0 the desktop's, -1 as the device is
  int quality = -1;             // a graphics preset for this visit, or -1 the stored one
  unsigned long long seed = 0;  // 0: from the clock
  bool standInAdverts = false;  // the local stand-ins in place of no adverts
};

// Starts the game once the store is read; returns at once (the page runs the loop).
void startWebGame(const WebOptions& options);

}  // namespace app
