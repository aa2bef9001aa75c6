#pragma once
// Registers the components of the combat folder with an engine: the enemy soldier and the player's
// weapon hits, the villagers; and the navigation the soldiers walk with.
namespace eng {
class Engine;
}

namespace combat {

void registerCombat(eng::Engine& engine);

}  // namespace combat
