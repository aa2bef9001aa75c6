#pragma once
// The player's weapon events: the attack, draw and sheath clips call these by name. They switch
// the hit volume of the weapon in hand on for the striking window, start the finisher's slow
// motion, pick the enemy the finisher camera turns about, and hand the draw and sheath moment
// to the shop, which moves the weapon between holster and hand.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "flow/Blackboard.h"

namespace eng {
class Collider;
namespace anim {
class StateMachine;
}
}  // namespace eng

class Market;
class WeaponClass;

class Control : public eng::Component {
 public:
  // The hit components of the five melee weapons (level data) and their volumes (taken at creation).
  WeaponClass* AxeweaponClass = nullptr;
  WeaponClass* MogolSwordweaponclass = nullptr;
  WeaponClass* GurzWeaponClass = nullptr;
  WeaponClass* BswordWeaponClass = nullptr;
  WeaponClass* ComboWeaponClass = nullptr;
  eng::Collider* AxeweaponClass1 = nullptr;
  eng::Collider* MogolSwordweaponclass1 = nullptr;
  eng::Collider* GurzWeaponClass1 = nullptr;
  eng::Collider* BswordWeaponClass1 = nullptr;
  eng::Collider* ComboWeaponClass1 = nullptr;
  Market* market = nullptr;
  // The player's state machine, taken at creation.
  eng::anim::StateMachine* animator = nullptr;

  // The finisher cinematic runs: enemies stop chasing and the camera circles the struck enemy.
  static inline bool cine = false;
  // The fights of one level never carry over into the next.
  static inline const blackboard::Shared<Control> cineRules{cine, "Control::cine", blackboard::LevelStart};
  // The current attack is a finisher.
  static inline bool Controlonceevent = false;
  static inline const blackboard::Shared<Control> ControlonceeventRules{Controlonceevent, "Control::Controlonceevent",
                                                                        blackboard::LevelStart | blackboard::Leave};

  void onCreate() override;

  void SwordAttackEnabled();
  void SwordAttackDisabled();
  void Cine();
  void EventRef();
  void varsay();

  static void reflect(eng::TypeBuilder<Control>& t);

 private:
  void switchVolumes(bool on);

  // The strikes' pace before a finisher slowed it, for when the finisher's blow found no one.
  float paceBeforeFinisher_ = 1.0f;
};
