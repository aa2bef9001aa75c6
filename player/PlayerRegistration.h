#pragma once
// Registers the player's components with an engine: the controller, the orbit camera and its
// touch pad.
namespace eng {
class Engine;
}

namespace player {

void registerPlayer(eng::Engine& engine);

}  // namespace player
