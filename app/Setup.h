#pragma once
// Registers every engine subsystem and every game component with an engine, the same way for
// the desktop program, the headless runner and the tests that run whole levels.
namespace eng {
class Engine;
}

namespace app {

void registerAll(eng::Engine& engine);

}  // namespace app
