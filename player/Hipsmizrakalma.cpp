#include "player/Hipsmizrakalma.h"

#include <cmath>
#include <string>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"

namespace {

// The falling kill is shown this long before the soldier settles it; the floating one longer.
constexpr float kFallingShow = 2.0f;
constexpr float kFloatingShow = 7.0f;
// Between the HUD coming back and the attack button.
constexpr float kButtonBack = 1.0f;
constexpr float kImpactVolume = 0.38f;
constexpr float kFallingPitch = 1.0f;
constexpr float kFloatingPitch = 0.27f;
// The catch capsule: the size of a soldier's hips, and the bounds past which a level's value is
// damage rather than a choice (a zero or a huge capsule would never or always catch the spear).
constexpr float kCatchRadius = 0.16f;
constexpr float kCatchHeight = 0.9f;
constexpr float kSmallestCatch = 0.01f;
constexpr float kLargestCatchRadius = 1.0f;
constexpr float kLargestCatchHeight = 4.0f;

bool within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

void Hipsmizrakalma::reflect(eng::TypeBuilder<Hipsmizrakalma>& t) { t.field("tst", &Hipsmizrakalma::tst); }

void Hipsmizrakalma::onCreate() {
  botClass = gameObject().componentInParent<BotClass>();
  eng::Transform* up = transform().parent();
  parent = up ? up->child(3) : nullptr;
  Mzparent = parent;
  if (!tst) tst = scene().single<test>();
  if (!botClass) warnOnce("botClass", who() + "has no BotClass above it; it catches no spear");
  if (!parent) warnOnce("parent", who() + "its parent has no child 3; a caught spear sticks where it is");
  if (eng::CapsuleCollider* catcher = gameObject().component<eng::CapsuleCollider>())
    if (!within(catcher->radius, kSmallestCatch, kLargestCatchRadius) ||
        !within(catcher->height, kSmallestCatch, kLargestCatchHeight)) {
      warnOnce("capsule", who() + "its catch capsule (radius " + std::to_string(catcher->radius) + ", height " +
                              std::to_string(catcher->height) +
                              ") is not the size of a soldier's hips; it catches with radius " +
                              std::to_string(kCatchRadius) + " and height " + std::to_string(kCatchHeight));
      catcher->radius = kCatchRadius;
      catcher->height = kCatchHeight;
      // A collider reads its size when it switches on.
      if (catcher->enabled()) {
        catcher->setEnabled(false);
        catcher->setEnabled(true);
      }
    }
}

void Hipsmizrakalma::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag("Mizrak")) return;
  // Only the spear in flight is caught, once, and only by a living enemy: a corpse's hips, a
  // spear lying on the ground or one still in the hand kill nobody.
  JoystickPlayerExample* thrower = player();
  if (!thrower || !thrower->catches(other.gameObject())) return;
  if (!soldierLives() || thrower->spear.awaitingSettlement) return;
  R(other);
}

void Hipsmizrakalma::R(eng::Collider& other) {
  JoystickPlayerExample* thrower = player();
  if (!thrower) return;
  thrower->spearCaught();
  if (eng::Body* body = thrower->spear.thrown.body; eng::alive(body)) {
    body->transform().setParent(Mzparent, true);
    body->setKinematic(true);
  }
  other.setEnabled(false);
  other.transform().setParent(parent, true);
  startRoutine(returns());
}

eng::Routine Hipsmizrakalma::returns() {
  JoystickPlayerExample* thrower = player();
  if (!thrower) co_return;
  SpearThrow& spear = thrower->spear;
  spear.steered = false;
  if (eng::SoundEmitter* sound = JoystickPlayerExample::MZBloodSound; eng::alive(sound)) {
    sound->setPitch(spear.floating() ? kFloatingPitch : kFallingPitch);
    sound->setVolume(kImpactVolume);
    sound->play();
  }
  if (eng::alive(botClass)) botClass->ozellestirilebilir0();

  // The falling kill is shown for a while before the soldier settles it, the floating one longer;
  // once settled, the HUD comes back and a second later the soldier is done with.
  co_await eng::wait(spear.floating() ? kFloatingShow : kFallingShow);
  if (!eng::alive(thrower)) co_return;
  if (eng::alive(botClass)) botClass->ozellestirebilir();
  if (spear.settled) {
    if (eng::alive(JoystickPlayerExample::Anacanvas_MZ)) JoystickPlayerExample::Anacanvas_MZ->setActive(true);
    spear.settled = false;
    co_await eng::wait(kButtonBack);
    if (!eng::alive(thrower)) co_return;
    if (eng::alive(botClass)) botClass->setEnabled(false);
  }
  if (eng::alive(tst)) tst->EnemyNumber();
  else warnOnce("tst", who() + "there is no level manager; the spear kill is not counted");
  // Settled or not (a soldier that could not settle it), the player gets his controls back.
  thrower->handBack();
}

JoystickPlayerExample* Hipsmizrakalma::player() const {
  if (botClass && eng::alive(botClass->JPE)) return botClass->JPE;
  return scene().single<JoystickPlayerExample>(true);
}

bool Hipsmizrakalma::soldierLives() const { return eng::alive(botClass) && botClass->living(); }

std::string Hipsmizrakalma::who() const { return gameObject().path() + ": Hipsmizrakalma: "; }
