#pragma once
// Registers the components of the player folder with an engine: the controller, the orbit camera
// and its touch pad, the draw helper, the weapon events, the reach list and the enemy blade.
namespace eng {
class Engine;
}

namespace player {

void registerPlayer(eng::Engine& engine);

}  // namespace player
