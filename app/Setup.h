#pragma once
// Registers every engine subsystem and every game component with an engine, the same way for
// the desktop program, the headless runner and the tests that run whole levels.
namespace eng {
class Engine;
}

namespace app {

void registerAll(eng::Engine& engine);
// Lets the engine load the navigation meshes the build baked for the levels in place of
// building them (the first load of a level then costs milliseconds less); a level whose baked
// mesh is missing or out of date is built as before, the latter with a warning.
void useBakedNavMeshes(eng::Engine& engine);

}  // namespace app
