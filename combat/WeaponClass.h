#pragma once
// The player's melee weapon hits. Only the shared flags other subsystems reach so far.
#include "engine/Component.h"

class WeaponClass : public eng::Component {
 public:
  // The next killing blow is a finisher.
  static inline bool controlrefevent = false;
};
