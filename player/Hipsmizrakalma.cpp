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

JoystickPlayerExample* playerOf(const BotClass* bot, const eng::Scene& scene) {
  if (bot && eng::alive(bot->JPE)) return bot->JPE;
  return scene.single<JoystickPlayerExample>();
}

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
  eng::Body* rig = JoystickPlayerExample::CurrentRig;
  if (!JoystickPlayerExample::j_fuck2 || !eng::alive(rig) || rig->kinematic) return;
  if (other.gameObject().component<eng::Body>() != rig) return;
  if (!botClass || !botClass->living() || Fuck) return;
  R(other);
}

void Hipsmizrakalma::R(eng::Collider& other) {
  Fuck = true;
  GiveUp = true;
  if (eng::Body* rig = JoystickPlayerExample::CurrentRig; eng::alive(rig)) {
    rig->transform().setParent(Mzparent, true);
    rig->setKinematic(true);
  }
  other.setEnabled(false);
  other.transform().setParent(parent, true);
  if (JoystickPlayerExample* player = playerOf(botClass, scene())) player->spearCaught();
  startRoutine(returns());
}

eng::Routine Hipsmizrakalma::returns() {
  using P = JoystickPlayerExample;
  P::j_fuck2 = false;
  if (eng::SoundEmitter* sound = P::MZBloodSound; eng::alive(sound)) {
    if (P::randomhit == 0 || P::randomhit == 1) sound->setPitch(kFallingPitch);
    sound->setVolume(kImpactVolume);
    if (P::randomhit == 2) sound->setPitch(kFloatingPitch);
    sound->play();
  }
  if (botClass) botClass->ozellestirilebilir0();

  // The falling kill is settled first, the floating one after its longer show; the variant is
  // read afresh at each decision.
  for (const bool floating : {false, true}) {
    const bool due = floating ? P::randomhit == 2 : P::randomhit == 0 || P::randomhit == 1;
    if (!due) continue;
    co_await eng::wait(floating ? kFloatingShow : kFallingShow);
    if (botClass) botClass->ozellestirebilir();
    if (!BotClass::ensonokunan) continue;
    if (eng::alive(P::Anacanvas_MZ)) P::Anacanvas_MZ->setActive(true);
    BotClass::ensonokunan = false;
    co_await eng::wait(kButtonBack);
    if (eng::alive(botClass)) botClass->setEnabled(false);
    handBack();
  }
  if (eng::alive(tst)) tst->EnemyNumber();
  else warnOnce("tst", who() + "there is no level manager; the spear kill is not counted");
  // A presentation the soldier could not settle still gives the player his controls back.
  handBack();
}

std::string Hipsmizrakalma::who() const { return gameObject().path() + ": Hipsmizrakalma: "; }

void Hipsmizrakalma::handBack() {
  if (JoystickPlayerExample* player = playerOf(botClass, scene())) player->spearDone();
  else JoystickPlayerExample::handBack();
}
