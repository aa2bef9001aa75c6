// Market: the two attack buttons, the finisher roll and the strike's cool-down.
#include <string>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/ui/Button.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"

void Market::ButtonChanges1() { press(/*first=*/true); }
void Market::ButtonChanges2() { press(/*first=*/false); }

void Market::press(bool first) {
  // While a strike plays out nothing starts another one: the buttons are locked, and the R key
  // that also lands here waits for the same lock.
  if (striking()) return;
  change1 = first;
  change2 = !first;
  if (animator) animator->setBool("runforest", false);

  if (!elspawnmz && LookAtWeapon::icinde) {
    // One chance in four of a finisher while an enemy is in reach.
    const bool finisher = scene().random().range(1, 5) == 1;
    Control::Controlonceevent = finisher;
    WeaponClass::controlrefevent = finisher;
  } else {
    Control::Controlonceevent = false;
  }

  if (!LookAtWeapon::CurrentEnemyList.empty() && LookAtWeapon::icinde && playerExample) {
    eng::Transform* enemy = LookAtWeapon::CurrentEnemyList.front();
    if (eng::alive(enemy)) {
      // Turn about the vertical only: the player faces the enemy without leaning.
      eng::Transform& me = playerExample->transform();
      eng::Vec3 target = enemy->position();
      target.y = me.position().y;
      if (glm::length(target - me.position()) > 1e-4f) me.lookAt(target);
    }
  }

  if (axeFamilyDrawn()) {
    setAttackButton(0, false);
    jybaxe = true;
    if (present(animator, "animator")) animator->setBool(first ? "saldiribalta" : "saldiribalta2", true);
    lockAndSupport();
  }
  if (swordDrawn()) {
    setAttackButton(0, false);
    jysword = true;
    if (present(animator, "animator")) animator->setBool(first ? "swordsaldiri" : "thrustslash", true);
    lockAndSupport();
  }
  if (first && elspawnmz) throwSpear();
}

void Market::lockAndSupport() {
  for (eng::ui::Button* b : {button1, button2})
    if (eng::alive(b)) b->setInteractable(false);
  showAttackButton(0, false);
  ++strikes_;
  startRoutine(Support());
}

void Market::throwSpear() {
  if (mesafeC) {
    if (eng::alive(txtMZmesafe)) txtMZmesafe->setActive(true);
    invoke("set", 1.4f);
    return;
  }
  if (BotClass::ListCountCont < 1) return;
  if (!present(playerExample, "playerExample")) return;
  // A spear is already on its way: nothing starts another until it has done its work, whether
  // the press came from the button or from the R key.
  if (playerExample->spear.phase != SpearThrow::Phase::Ready) return;
  if (!playerExample->Mzanimation()) {
    scene().log().info("ZUV");
    return;
  }
  insterectable = AttackButton.size() > 1 ? AttackButton[1] : nullptr;
  if (eng::alive(insterectable)) insterectable->setInteractable(false);
  if (eng::alive(JoystickPlayerExample::Anacanvas_MZ)) JoystickPlayerExample::Anacanvas_MZ->setActive(false);
}

void Market::set() {
  if (eng::alive(txtMZmesafe)) txtMZmesafe->setActive(false);
}

eng::Routine Market::Support() {
  auto release = [this](const char* parameter, bool& running) {
    if (animator) animator->setBool(parameter, false);
    for (eng::ui::Button* b : {button1, button2})
      if (eng::alive(b)) b->setInteractable(true);
    running = false;
    showAttackButton(0, true);
    // The draw button comes back usable too, or the weapon could never be sheathed again.
    setAttackButton(0, true);
  };
  if (change1) {
    if (axeFamilyDrawn()) {
      second = Control::Controlonceevent ? 13.0f : 2.0f;
      co_await eng::wait(second);
      release("saldiribalta", jybaxe);
    }
    if (swordDrawn()) {
      second = WeaponClass::controlrefevent ? 13.0f : 1.1f;
      co_await eng::wait(second);
      release("swordsaldiri", jysword);
    }
  } else if (change2) {
    if (axeFamilyDrawn()) {
      co_await eng::wait(Control::Controlonceevent ? 12.0f : 3.0f);
      release("saldiribalta2", jybaxe);
    }
    if (swordDrawn()) {
      co_await eng::wait(Control::Controlonceevent ? 12.0f : 2.29f);
      release("thrustslash", jysword);
    }
  }
  --strikes_;
}
