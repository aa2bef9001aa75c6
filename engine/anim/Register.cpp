/*
 * Makes both animation components known to an engine by adding their classes to its types.
 */
#include "engine/anim/Register.h"

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"

namespace eng::anim {

void registerTypes(Engine& engine) {
  engine.types().add<StateMachine>("StateMachine");
  engine.types().add<ClipPlayer>("ClipPlayer");
}

}  // namespace eng::anim
