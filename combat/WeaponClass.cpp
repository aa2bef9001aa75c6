/*
 * Turns a weapon's touch on a soldier into damage, blood, posture reactions and, at 0 health,
 * death. onTriggerEnter does this in one pass and leaves the undoing to timed routines, which hide
 * the blood and turn the touched volume back on. The soldier itself does the falling or floating:
 * a kill here only raises its request or calls cinematic. bot1 and Look are static, so all weapons
 * share them, and while Control::cine is set onFrame uses both to turn the camera.
 */
#include "combat/WeaponClass.h"

#include <algorithm>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/render/HitFeedback.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"

namespace {

// One drawn-weapon flag with its damage and its blood, in the order hits apply them.
struct Blade {
  // Pointers to members let one table serve every weapon: the flag is read from the market, the
  // blood object from the weapon that hit.
  bool Market::*drawn;
  int damage;
  eng::GameObject* WeaponClass::*blood;
};

constexpr Blade kBlades[] = {
    {&Market::elspawnaxe, WeaponClass::kAxeDamage, &WeaponClass::BloodParticleAxe},
    {&Market::elspawnbuyuksword, WeaponClass::kBigSwordDamage, &WeaponClass::BloodParticleBSword},
    {&Market::elspawnmogolsword, WeaponClass::kMongolSwordDamage, &WeaponClass::BloodParticlemogol},
    {&Market::elspawncombosword, WeaponClass::kComboSwordDamage, &WeaponClass::BloodParticleComboS},
    {&Market::elspawngurz, WeaponClass::kMaceDamage, &WeaponClass::BloodGurz},
};

// The volume may be unset or already destroyed; then nothing happens.
void switchOn(eng::Collider* c, bool on) {
  if (eng::alive(c)) c->setEnabled(on);
}

void showBlood(eng::GameObject* blood, bool shown) {
  if (eng::alive(blood)) blood->setActive(shown);
}

}  // namespace

void WeaponClass::onCreate() {
  joystickPlayer = gameObject().componentInParent<JoystickPlayerExample>();
  if (!joystickPlayer)
    scene().log().warn(gameObject().path() +
                       ": WeaponClass is not on the player; struck soldiers wake only themselves");
  // A weapon that is part of the player's own template knows the shop and the level manager
  // through the player.
  if (!market && joystickPlayer) market = joystickPlayer->market;
  // Comes after the market has been taken from the player, so a weapon with neither reference set
  // still gets its level manager.
  if (!test_ && market) test_ = market->test1;
  if (!market) scene().log().warn(gameObject().path() + ": WeaponClass has no market; its hits do no damage");
  Look = nullptr;
}

void WeaponClass::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& struck = other.gameObject();
  // Living soldiers only: the dead carry the tag "Dead".
  if (!struck.compareTag("mogollar")) return;
  BotClass* soldier = struck.component<BotClass>();
  if (!soldier) return;
  // Must be set before the reactions below, which take the soldier from bot1 and not from a
  // parameter.
  bot1 = soldier;
  switchOn(bot1->HIPScol, false);
  switchOn(bot1->HIPScol1, false);
  // Off until Enum restores it 0.05 s later, so the same swing does not enter this volume again at
  // once.
  other.setEnabled(false);

  TalkEtki();
  PatrolEtki();
  SitTepkiWait();
  if (Bloodsound) Bloodsound->play();
  BloodParticle();
  if (bot1->isSlow) RotatorST = BotClass::pivotBone(&bot1->transform());

  if (eng::HitFeedback* feedback = eng::hitFeedback(engine())) feedback->struck(struck, engine().clock().realTime);
  if (market) {
    for (const Blade& blade : kBlades) {
      // There is no break, so each drawn flag takes its own damage. With the axe alone a soldier
      // falls from 100 to 50 to 0 and dies on the second blow; at 12 a blow, eight leave 4 and the
      // ninth kills.
      if (!(market->*blade.drawn)) continue;
      if (controlrefevent) bot1->health = 0;
      else bot1->health -= blade.damage;
      showBlood(this->*blade.blood, true);
      startRoutine(Vanpersie());
    }
  }

  if (bot1->health <= 0) {
    // The soldier has to be off the spear targets before its ragdoll step, where noteDeath checks
    // whether Hit is empty to release the second wave.
    if (joystickPlayer) joystickPlayer->dropTarget(&struck);
    auto& reach = LookAtWeapon::CurrentEnemyList;
    if (std::find(reach.begin(), reach.end(), &struck.transform()) != reach.end()) {
      LookAtWeapon::icinde = false;
      std::erase(reach, &struck.transform());
    }
    // A soldier whose behaviour still waits (a patrol at peace) falls all the same.
    if (!bot1->enabled()) bot1->setEnabled(true);
    // A finisher gets no optimizaon: its soldier must keep working through the 11 s float, until
    // Finish asks for the fall and clears controlrefevent.
    if (controlrefevent) {
      bot1->cinematic();
    } else {
      bot1->gravity = true;
      startRoutine(optimizaon(bot1));
    }
    // Later touches now stop at the tag check above, so a kill is counted once.
    struck.tag = "Dead";
    if (test_) test_->EnemyNumber();
    else scene().log().warn(gameObject().path() + ": WeaponClass has no level manager test_; the kill is not counted");
  }
  startRoutine(Enum(&other));
}

void WeaponClass::TalkEtki() {
  // Clearing isTalk makes this a single reaction; unlike the patrol and the seated group, only the
  // struck soldier responds.
  if (!bot1 || !bot1->isTalk) return;
  bot1->isTalk = false;
  if (bot1->animator) {
    bot1->animator->setInt("Talk", 3);
    bot1->animator->setTrigger("Talk_");
  }
  if (eng::alive(bot1->swordcollider)) bot1->swordcollider->gameObject().setActive(true);
}

void WeaponClass::PatrolEtki() {
  if (!bot1 || !bot1->isPatrol || !joystickPlayer) return;
  // One struck patroller breaks every patrol.
  for (BotClass* patroller : joystickPlayer->PatrolEtki) {
    if (!eng::alive(patroller)) continue;
    // Cleared for the whole list, so a later blow to another listed patroller does not fire the
    // trigger again.
    patroller->isPatrol = false;
    if (patroller->animator) {
      patroller->animator->rootMotion = false;
      patroller->animator->setTrigger("Patrol_");
    }
  }
}

void WeaponClass::SitTepkiWait() {
  if (!bot1 || !bot1->isSit || !joystickPlayer) return;
  for (BotClass* seated : joystickPlayer->SitEtki) {
    if (!eng::alive(seated)) continue;
    seated->AnyState();
    seated->isSit = false;
  }
}

void WeaponClass::BloodParticle() {
  if (!market) return;
  for (const Blade& blade : kBlades) {
    if (!(market->*blade.drawn)) continue;
    showBlood(this->*blade.blood, true);
    startRoutine(Vanpersie());
  }
}

// One hit can start this from both BloodParticle and the damage loop; hiding blood that is already
// hidden changes nothing.
eng::Routine WeaponClass::Vanpersie() {
  co_await eng::wait(0.3f);
  if (!market) co_return;
  for (const Blade& blade : kBlades)
    if (market->*blade.drawn) showBlood(this->*blade.blood, false);
}

eng::Routine WeaponClass::Enum(eng::Collider* other) {
  co_await eng::wait(0.05f);
  // The soldier may have been destroyed during the wait, so the pointer is checked again before
  // use.
  if (!eng::alive(other)) co_return;
  other->setEnabled(true);
  // A dead soldier's spear catches stay off: a corpse is killed once.
  if (BotClass* soldier = other->gameObject().component<BotClass>(); soldier && soldier->living()) {
    switchOn(soldier->HIPScol, true);
    switchOn(soldier->HIPScol1, true);
  }
}

// A plain kill leaves gravity set; switching the component off ends the fall step that would
// otherwise repeat.
eng::Routine WeaponClass::optimizaon(BotClass* soldier) {
  co_await eng::wait(2.0f);
  if (eng::alive(soldier)) soldier->setEnabled(false);
}

void WeaponClass::OnBece() {
  // An empty list leaves Look as it was, so the camera keeps its pivot after the killing blow has
  // taken the last enemy off the list.
  if (!LookAtWeapon::CurrentEnemyList.empty()) Look = LookAtWeapon::CurrentEnemyList.front();
}

void WeaponClass::onFrame(float /*dt*/) {
  if (!Control::cine) return;
  OnBece();
  // bot1 only lends its camera reference; the turn is about Look, which may be another soldier.
  if (eng::alive(bot1) && eng::alive(Look)) bot1->CameraStaticRotateWeapon(Look);
}

void WeaponClass::reflect(eng::TypeBuilder<WeaponClass>& t) {
  // joystickPlayer is not registered because onCreate finds it; market and test_ may stay unset
  // here and be filled from the player.
  t.field("market", &WeaponClass::market)
      .field("control", &WeaponClass::control)
      .field("Bloodsound", &WeaponClass::Bloodsound)
      .field("BloodParticleAxe", &WeaponClass::BloodParticleAxe)
      .field("BloodParticlemogol", &WeaponClass::BloodParticlemogol)
      .field("BloodParticleBSword", &WeaponClass::BloodParticleBSword)
      .field("BloodParticleComboS", &WeaponClass::BloodParticleComboS)
      .field("BloodGurz", &WeaponClass::BloodGurz)
      .field("BllodArrow", &WeaponClass::BllodArrow)
      .field("test_", &WeaponClass::test_);
}
