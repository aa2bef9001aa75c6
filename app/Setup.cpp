#include "app/Setup.h"

#include "engine/Engine.h"

// Each subsystem adds its include and its call below, guarded by the library's HAVE_ flag.

namespace app {

void registerAll(eng::Engine& engine) {
  (void)engine;
}

}  // namespace app
