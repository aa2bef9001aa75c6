#pragma once
// Registers the components of the flow folder with an engine: the level manager, the scene loader,
// the fade and the lesson; and the scene module that applies the blackboard's end-of-scene rule.
namespace eng {
class Engine;
}

namespace flow {

void registerFlow(eng::Engine& engine);

}  // namespace flow
