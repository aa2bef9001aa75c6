#pragma once
// Registers the animation components with an engine: "StateMachine" and "ClipPlayer".
namespace eng {
class Engine;
}

namespace eng::anim {

void registerTypes(Engine& engine);

}  // namespace eng::anim
