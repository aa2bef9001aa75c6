#pragma once
// Registers the close-quarters components with an engine: the enemy soldier, and the player's
// reach volume and the enemy blade that connect the player with it; and the navigation the
// soldiers walk with.
namespace eng {
class Engine;
}

namespace combat {

void registerCombat(eng::Engine& engine);

}  // namespace combat
