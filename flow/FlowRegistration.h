#pragma once
// Registers the game-flow components (level manager, scene loader, fade) with an engine.
namespace eng {
class Engine;
}

namespace flow {

void registerFlow(eng::Engine& engine);

}  // namespace flow
