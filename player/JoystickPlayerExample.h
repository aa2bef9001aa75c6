#pragma once
// The player character's controller. Only the shared flags other subsystems reach so far.
#include "engine/Component.h"

class JoystickPlayerExample : public eng::Component {
 public:
  // A dialog holds the player still: no input is read.
  static inline bool gamedialogjoys = false;
};
