#pragma once
// The player's reach volume. Only the shared reach list other subsystems reach so far.
#include <vector>

#include "engine/Component.h"

namespace eng {
class Transform;
}

class LookAtWeapon : public eng::Component {
 public:
  // The enemy in reach (at most one).
  static inline std::vector<eng::Transform*> CurrentEnemyList;
  // An enemy is in reach.
  static inline bool icinde = false;
};
