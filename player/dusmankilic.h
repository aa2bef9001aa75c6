#pragma once
// An enemy's blade: the hit volume on the soldier's sword. The soldier switches it on only
// during its strikes; each entry of a player collider into it is one hit, and the hit that
// brings the player's health to 0 or below kills him.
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

  static void reflect(eng::TypeBuilder<dusmankilic>& t);

 private:
  JoystickPlayerExample* victim();
};
