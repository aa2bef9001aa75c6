#pragma once
// The player's reach volume: a trigger around the player that keeps the one living enemy the
// player is engaged with (the reach list) and whether an enemy is inside.
//
// The list and the flag are class-wide and outlive the scene; scene loading clears them, and
// so does the end of the volume itself, since what the list points at ends with its scene.
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "flow/Blackboard.h"

namespace eng {
class Transform;
}

class LookAtWeapon : public eng::Component {
 public:
  // The enemy in reach (at most one).
  static inline std::vector<eng::Transform*> CurrentEnemyList;
  // The reach list ends with the scene left and with the reach volume that fills it.
  static inline const blackboard::Shared<LookAtWeapon> CurrentEnemyListRules{
      CurrentEnemyList, "LookAtWeapon::CurrentEnemyList", blackboard::Leave | blackboard::OwnerGone};
  // An enemy is in reach.
  static inline bool icinde = false;
  static inline const blackboard::Shared<LookAtWeapon> icindeRules{icinde, "LookAtWeapon::icinde",
                                                                   blackboard::Leave | blackboard::OwnerGone};

  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onDestroy() override;

  // Drops an entry that has been destroyed or has died meanwhile (clearing the flag with it).
  static void forgetFallen();

 private:
  // Lists a living enemy when no one is listed; false when `other` is not a living enemy.
  static bool listIfFree(eng::Collider& other);

  static void reflect(eng::TypeBuilder<LookAtWeapon>&) {}
};
