#pragma once
// An enemy's blade: the hit volume on the soldier's sword. The soldier switches it on only
// during its strikes, and each switching on starts a swing. A swing hurts the player once,
// however many of his colliders it meets; the hit that brings his health to 0 or below kills
// him.
#include "engine/Component.h"
#include "engine/Reflection.h"

class BotClass;
class JoystickPlayerExample;

class dusmankilic : public eng::Component {
 public:
  // The player controller to hurt. When the level data leaves it empty, the blade hurts the
  // player its soldier chases.
  JoystickPlayerExample* van = nullptr;

  void onTriggerEnter(eng::Collider& collide) override;
  // A new swing: the player may be hurt again. Called when the soldier's strike opens the blade.
  void newSwing() { hurtThisSwing_ = nullptr; }

  static void reflect(eng::TypeBuilder<dusmankilic>& t);

 private:
  JoystickPlayerExample* victim();
  const JoystickPlayerExample* hurtThisSwing_ = nullptr;
};
