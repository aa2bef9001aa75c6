#pragma once
// The spear catch on an enemy's hips: a trigger volume that catches the player's spear in flight,
// sticks it in the enemy and plays the kill presentation chosen at the throw (the player's throw
// holds it, the soldier's ozellestirilebilir0 and ozellestirebilir carry it out), then counts the
// kill and hands the throw back to the player.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

class BotClass;
class JoystickPlayerExample;
class test;

class Hipsmizrakalma : public eng::Component {
 public:
  // The enemy behaviour on this object or its parents, found at creation.
  BotClass* botClass = nullptr;
  // Where a caught spear sticks: child 3 of this volume's parent (the hips bone).
  eng::Transform* parent = nullptr;
  // The level manager told of each spear kill; the scene's own when the data names none.
  test* tst = nullptr;
  // Where the thrown spear's body sticks: the same transform as `parent`.
  eng::Transform* Mzparent = nullptr;

  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;

  // The catch: the spear sticks in the enemy and the presentation starts.
  void R(eng::Collider& other);
  // The presentation: the impact sound, the death, the wait of its variant (2 s or 7 s), the
  // follow-up, the HUD and then the attack button back, the kill counted.
  eng::Routine returns();

  static void reflect(eng::TypeBuilder<Hipsmizrakalma>& t);

 private:
  // The player whose spear this is: the soldier's, or the scene's.
  JoystickPlayerExample* player() const;
  // The soldier is there and alive.
  bool soldierLives() const;
  std::string who() const;
};
