#pragma once
// The hit of one of the player's melee weapons. Each weapon object carries one, with the trigger
// volume the strike switches on. A soldier touching the volume loses the drawn weapon's damage,
// bleeds, wakes its group from its posture, and at 0 health dies: as a ragdoll, or, when the
// finisher was armed, with the finisher's camera show. Kills go to the level manager.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "flow/Blackboard.h"

namespace eng {
class Collider;
class SoundEmitter;
}  // namespace eng

class BotClass;
class Control;
class JoystickPlayerExample;
class Market;
class test;

class WeaponClass : public eng::Component {
 public:
  // The drawn-weapon flags.
  Market* market = nullptr;
  Control* control = nullptr;
  eng::SoundEmitter* Bloodsound = nullptr;
  // Blood of each weapon; BllodArrow is the spear's and is never shown here.
  eng::GameObject* BloodParticleAxe = nullptr;
  eng::GameObject* BloodParticlemogol = nullptr;
  eng::GameObject* BloodParticleBSword = nullptr;
  eng::GameObject* BloodParticleComboS = nullptr;
  eng::GameObject* BloodGurz = nullptr;
  eng::GameObject* BllodArrow = nullptr;
  // Receives every kill.
  test* test_ = nullptr;
  // Found on the weapon or its ancestors at creation: the soldier lists Hit, PatrolEtki, SitEtki.
  JoystickPlayerExample* joystickPlayer = nullptr;

  // The next killing blow is a finisher.
  static inline bool controlrefevent = false;
  static inline const blackboard::Shared<WeaponClass> controlrefeventRules{
      controlrefevent, "WeaponClass::controlrefevent", blackboard::LevelStart | blackboard::Leave};
  // Pivot bone of the last struck slow soldier.
  static inline eng::Transform* RotatorST = nullptr;
  static inline const blackboard::Shared<WeaponClass> RotatorSTRules{RotatorST, "WeaponClass::RotatorST",
                                                                     blackboard::SceneEnd};
  // The soldier struck last.
  static inline BotClass* bot1 = nullptr;
  static inline const blackboard::Shared<WeaponClass> bot1Rules{bot1, "WeaponClass::bot1", blackboard::SceneEnd};

  void onCreate() override;
  void onFrame(float dt) override;
  void onTriggerEnter(eng::Collider& other) override;

  // Posture reactions of the soldier struck.
  void TalkEtki();
  void PatrolEtki();
  void SitTepkiWait();
  void BloodParticle();
  eng::Routine Vanpersie();
  eng::Routine Enum(eng::Collider* other);
  eng::Routine optimizaon(BotClass* soldier);
  // The enemy the finisher camera turns about: the first of the reach list, when there is one.
  static void OnBece();

  // Damage of the weapon whose drawn flag is set, in the order hits are applied.
  static constexpr int kAxeDamage = 50;
  static constexpr int kBigSwordDamage = 30;
  static constexpr int kMongolSwordDamage = 20;
  static constexpr int kComboSwordDamage = 12;
  static constexpr int kMaceDamage = 40;

  // The soldier the finisher camera turns about.
  static inline eng::Transform* Look = nullptr;
  static inline const blackboard::Shared<WeaponClass> LookRules{Look, "WeaponClass::Look", blackboard::SceneEnd};

  static void reflect(eng::TypeBuilder<WeaponClass>& t);
};
