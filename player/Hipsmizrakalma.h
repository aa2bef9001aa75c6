#pragma once
// The spear catch on an enemy's hips. Only the shared flags other subsystems reach so far.
#include "engine/Component.h"

class Hipsmizrakalma : public eng::Component {
 public:
  // A spear has struck an enemy and the kill presentation runs.
  static inline bool GiveUp = false;
  // A spear strike waits to be settled by the struck enemy.
  static inline bool Fuck = false;
};
