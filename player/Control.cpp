/*
 * Carries out the named operations registered in reflect: they switch the hit volumes of the drawn
 * weapons, slow the animator for a finishing blow, or pass the call on to WeaponClass or the
 * market. onCreate looks up the colliders, the animator and the market once, and the operations
 * work from those pointers. Cine keeps state between calls: one call saves the pace it replaces,
 * and a later one puts it back.
 */
#include "player/Control.h"

#include "combat/WeaponClass.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Collider.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"

void Control::onCreate() {
  animator = gameObject().component<eng::anim::StateMachine>();
  if (!animator) scene().log().warn(gameObject().path() + ": Control finds no state machine on its object");
  // A weapon that is gone or has no collider yields null and a warning; switchVolumes skips that
  // entry, so the other weapons still work.
  auto volumeOf = [this](WeaponClass* weapon, const char* field) -> eng::Collider* {
    eng::Collider* volume = eng::alive(weapon) ? weapon->gameObject().component<eng::Collider>() : nullptr;
    if (!volume) scene().log().warn(gameObject().path() + ": Control has no hit volume for " + field);
    return volume;
  };
  AxeweaponClass1 = volumeOf(AxeweaponClass, "AxeweaponClass");
  MogolSwordweaponclass1 = volumeOf(MogolSwordweaponclass, "MogolSwordweaponclass");
  GurzWeaponClass1 = volumeOf(GurzWeaponClass, "GurzWeaponClass");
  BswordWeaponClass1 = volumeOf(BswordWeaponClass, "BswordWeaponClass");
  ComboWeaponClass1 = volumeOf(ComboWeaponClass, "ComboWeaponClass");
  // A market already set in the field wins; the one held by the player component on the same
  // object is only the fallback.
  if (!market)
    if (auto* player = gameObject().component<JoystickPlayerExample>()) market = player->market;
  if (!market) scene().log().warn(gameObject().path() + ": Control has no market; weapon events do nothing");
}

// The drawn flags are read from the market afresh on each call, so a change of weapon needs no new
// lookup here.
void Control::switchVolumes(bool on) {
  if (!market) return;
  // Every drawn weapon is tested: more than one volume may switch in one call.
  const std::pair<bool, eng::Collider*> volumes[] = {{market->elspawngurz, GurzWeaponClass1},
                                                     {market->elspawnaxe, AxeweaponClass1},
                                                     {market->elspawnmogolsword, MogolSwordweaponclass1},
                                                     {market->elspawnbuyuksword, BswordWeaponClass1},
                                                     {market->elspawncombosword, ComboWeaponClass1}};
  for (const auto& [drawn, volume] : volumes)
    if (drawn && volume) volume->setEnabled(on);
}

void Control::SwordAttackEnabled() { switchVolumes(true); }
void Control::SwordAttackDisabled() { switchVolumes(false); }

namespace {

// The pace of a finishing blow.
constexpr float kFinisherPace = 0.2f;

}  // namespace

void Control::Cine() {
  if (WeaponClass::controlrefevent) {
    cine = true;
    // The finishing blow plays in slow motion.
    if (animator) {
      const float pace = animator->getFloat("animspeed");
      // Two finishing blows in a row must not save the slow pace as the normal one. From a pace of
      // 1.0, the first call saves 1.0 and sets 0.2; the second reads 0.2, skips the save, and 1.0
      // is still there to restore.
      if (pace != kFinisherPace) paceBeforeFinisher_ = pace;
      animator->setFloat("animspeed", kFinisherPace);
    }
  } else {
    cine = false;
    // A finishing blow that found no one to kill leaves no show to end it and put the pace
    // back: the next ordinary strike does, or every blow after it would crawl.
    if (animator && animator->getFloat("animspeed") == kFinisherPace)
      animator->setFloat("animspeed", paceBeforeFinisher_);
  }
}

void Control::EventRef() { WeaponClass::OnBece(); }

void Control::varsay() {
  if (market) market->varsayilan();
}

void Control::reflect(eng::TypeBuilder<Control>& t) {
  t.field("AxeweaponClass", &Control::AxeweaponClass)
      .field("MogolSwordweaponclass", &Control::MogolSwordweaponclass)
      .field("GurzWeaponClass", &Control::GurzWeaponClass)
      .field("BswordWeaponClass", &Control::BswordWeaponClass)
      .field("ComboWeaponClass", &Control::ComboWeaponClass)
      .field("market", &Control::market);
  // Callers that look an operation up by name depend on these strings, so a method may be renamed
  // in C++ while its string stays.
  t.op("SwordAttackEnabled", &Control::SwordAttackEnabled)
      .op("SwordAttackDisabled", &Control::SwordAttackDisabled)
      .op("Cine", &Control::Cine)
      .op("EventRef", &Control::EventRef)
      .op("varsay", &Control::varsay);
}
