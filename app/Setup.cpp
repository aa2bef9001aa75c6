#include "app/Setup.h"

#include "engine/Engine.h"

// Each subsystem adds its include and its call below, guarded by the library's HAVE_ flag.
#ifdef HAVE_ENG_RENDER
#include "engine/render/RenderTypes.h"
#endif

namespace app {

void registerAll(eng::Engine& engine) {
  (void)engine;
#ifdef HAVE_ENG_RENDER
  eng::registerRenderTypes(engine);
#endif
}

}  // namespace app
