#pragma once
// The game clock. Game time runs at timeScale() times real time, as the holds decide (see
// TimeHolds.h); physics runs in fixed steps of `fixedStep` seconds of game time, as many as the
// accumulated game time needs.
#include "engine/TimeHolds.h"

namespace eng {

struct Clock {
  double time = 0.0;       // game time now (during a physics step: the time of that step)
  float deltaTime = 0.0f;  // game time of the current frame (during a physics step: fixedStep)
  float fixedStep = 0.02f;
  // What stops or slows game time; the only way to change its speed.
  TimeHolds holds;
  double realTime = 0.0;  // unscaled time since the engine started
  float realDeltaTime = 0.0f;
  float maxFrameTime = 0.25f;  // a longer real frame is cut to this, so a stall does not snowball
  long frame = 0;
  long physicsSteps = 0;
  bool inPhysicsStep = false;

  float timeScale() const { return holds.speed(); }
};

}  // namespace eng
