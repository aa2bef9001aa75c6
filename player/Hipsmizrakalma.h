#pragma once
// The spear catch on an enemy's hips: a trigger volume that catches the spear in flight, sticks
// it in the enemy and plays the kill presentation chosen at the throw (the player's Mzanimation
// picks it, the soldier's ozellestirilebilir0 and ozellestirebilir carry it out), then gives the
// player his HUD and attack button back and counts the kill.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "flow/Blackboard.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

class BotClass;
class test;

class Hipsmizrakalma : public eng::Component {
 public:
  // The enemy behaviour on this object or its parents, found at creation.
  BotClass* botClass = nullptr;
  // Where a caught spear sticks: child 3 of this volume's parent (the hips bone).
  eng::Transform* parent = nullptr;
  // A spear has struck an enemy and the kill presentation runs.
  static inline bool GiveUp = false;
  // A spear kill's presentation ends with the scene it began in: what it left standing must neither circle the next
  // scene's camera nor settle a kill there.
  static inline const blackboard::Shared<Hipsmizrakalma> GiveUpRules{GiveUp, "Hipsmizrakalma::GiveUp",
                                                                     blackboard::LevelStart | blackboard::SceneEnd};
  // A spear strike waits to be settled by the struck enemy.
  static inline bool Fuck = false;
  static inline const blackboard::Shared<Hipsmizrakalma> FuckRules{Fuck, "Hipsmizrakalma::Fuck",
                                                                   blackboard::LevelStart | blackboard::SceneEnd};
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
  void handBack();
  std::string who() const;
};
