// The spear throw (player/SpearThrow.h holds it): the wind-up, the spear taken in hand, the aim
// and the release, the homing flight the camera rides, and the hand-back once the spear has done
// its work. Only one throw runs at a time: the attack button and the R key both ask Mzanimation,
// which refuses anything but Ready.
#include <algorithm>
#include <string>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Body.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Shown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "player/JoystickPlayerExample.h"
#include "player/Mzanyhit.h"
#include "player/mycamera.h"
#include "shop/Market.h"

namespace {

// The aim between the spear taken in hand and its release.
constexpr float kAim = 0.25f;
// The hand spear shows again this long after a release, while spares remain.
constexpr float kHandSpearBack = 1.3f;
// How long the refusal stays up.
constexpr float kWarning = 2.0f;
// A throw animation that has not taken a spear in hand by then never will (a dialog reset the
// player's animation, say): the throw is given up rather than leaving the HUD hidden for good.
constexpr float kWindUpLimit = 1.5f;
// A spear this close to its target point has arrived; the view comes back this long after it
// stopped uncaught, as after a miss.
constexpr float kArrived = 0.05f;
constexpr float kStoppedHandBack = 1.0f;
// How much of the way to the target the spear turns each physics step.
constexpr float kTurn = 0.09f;

// What the spear homes in on: the target's pivot bone, at its hips; the target itself for a rig
// without one.
eng::Vec3 hipPoint(eng::GameObject& target) {
  const eng::Transform* hip = BotClass::pivotBone(&target.transform());
  return hip ? hip->position() : target.transform().position();
}

bool livingTarget(eng::GameObject* go) {
  if (!eng::alive(go)) return false;
  const BotClass* bot = go->component<BotClass>();
  return !bot || bot->living();
}

}  // namespace

bool JoystickPlayerExample::Mzanimation() {
  if (spear.phase != Phase::Ready) return false;
  spear.presentation = scene().random().range(0, 3);
  // A spare destroyed by something else is no spear to throw.
  std::erase_if(spear.spares, [](const SpearThrow::Spear& s) { return !eng::alive(s.object); });
  if (!spear.spares.empty()) {
    if (present(aanim, "aanim")) {
      aanim->setTrigger("mz_set");
      aanim->setTrigger("mz_get");
    }
    spear.phase = Phase::WoundUp;
    startRoutine(windUp());
    return true;
  }
  if (present(mzuyari, "mzuyari")) {
    mzuyari->setText(eng::text::N_("Yetersiz\tMızrak!"));
    mzuyari->gameObject().setActive(true);
  }
  if (eng::alive(knife)) knife->setActive(false);
  invoke("saniye", kWarning);
  return false;
}

void JoystickPlayerExample::saniye() {
  if (present(mzuyari, "mzuyari")) mzuyari->gameObject().setActive(false);
}

eng::Routine JoystickPlayerExample::windUp() {
  const long started = ++spear.woundUp;
  co_await eng::wait(kWindUpLimit);
  if (spear.woundUp == started && spear.phase == Phase::WoundUp)
    cancelThrow("the throw animation never took a spear in hand");
}

void JoystickPlayerExample::MzEvent() {
  // Only the throw's own animation takes a spear, and only one per throw.
  if (spear.spares.empty() || spear.phase != Phase::WoundUp) return;
  spear.thrown = spear.spares.front();
  spear.thrown.object->setActive(true);
  isFire = true;
  spear.phase = Phase::Taken;
  startRoutine(m_mizrak());
}

void JoystickPlayerExample::Mzevent_knifefalse() {
  if (eng::alive(knife)) knife->setActive(false);
}

eng::Routine JoystickPlayerExample::m_mizrak() {
  spear.aiming = true;
  eng::GameObject* target = spearTarget();
  if (!target) {
    cancelThrow("no spear target is left");
    co_return;
  }
  // Turn about the vertical only: the player faces the target without leaning.
  eng::Vec3 aim = target->transform().position();
  aim.y = transform().position().y;
  if (glm::length(aim - transform().position()) > 1e-4f) transform().lookAt(aim);
  engine().log().warn(target->name);
  co_await eng::wait(kAim);

  // Another routine released a spear in between, or the throw was given up meanwhile.
  if (!spear.aiming || spear.phase != Phase::Taken) co_return;
  // The weapon was changed during the aim: the spear went back to the holster unthrown.
  if (!eng::alive(spear.thrown.object) || !spear.thrown.object->activeSelf()) {
    cancelThrow("the spear left the hand before its release");
    co_return;
  }
  Market::Mz_sayi = std::max(0, Market::Mz_sayi - 1);
  if (market && eng::alive(market->Mizraktext)) market->Mizraktext->setText(std::to_string(Market::Mz_sayi));
  if (eng::Prefs* store = flow::store(*this)) store->setInt(keys::Mizrak, Market::Mz_sayi);
  MZ();
}

void JoystickPlayerExample::MZ() {
  eng::GameObject* thrown = spear.thrown.object;
  if (!eng::alive(thrown)) return;
  if (mycameras) mycameras->setEnabled(false);
  if (eng::alive(knife)) knife->setActive(false);
  eng::Transform& flying = thrown->transform();
  flying.setParent(nullptr, true);
  // It leaves the hand pointing where it is thrown, level with the horizon, whatever the pose of
  // the throwing arm: the camera riding it then looks at the target from the start.
  if (eng::GameObject* target = spearTarget()) {
    const eng::Vec3 aim = hipPoint(*target) - flying.position();
    if (glm::length(aim) > 1e-4f) flying.setRotation(eng::lookRotation(aim));
  }
  if (eng::alive(spear.thrown.body)) spear.thrown.body->setKinematic(false);
  spear.steered = true;
  // The camera rides the spear: from behind for a falling kill, from the side for a floating one.
  if (present(ckamera, "ckamera")) {
    if (eng::Transform* anchor = flying.child(spear.floating() ? 2 : 3)) {
      ckamera->setPosition(anchor->position());
      ckamera->lookAt(anchor->position() + anchor->forward());
    } else {
      warnOnce("anchor",
               who() + thrown->path() + " has no camera anchor (children 2 and 3); the camera rides where it is");
    }
    ckamera->setParent(&flying, true);
  }
  invoke("Invoke_", kHandSpearBack);
  std::erase_if(spear.spares, [thrown](const SpearThrow::Spear& s) { return s.object == thrown; });
  spear.aiming = false;
  spear.phase = Phase::Flying;
}

void JoystickPlayerExample::Invoke_() {
  // Only while the spears are still the weapon in hand.
  if (eng::alive(knife)) knife->setActive(!spear.spares.empty() && Market::elspawnmz);
}

void JoystickPlayerExample::steerSpear() {
  if (!spear.steered) return;
  eng::GameObject* thrown = spear.thrown.object;
  eng::Body* body = spear.thrown.body;
  if (!eng::alive(thrown) || !eng::alive(body)) {
    // The spear went with its scene object: nothing is left to steer.
    spear.steered = false;
    spear.thrown.body = nullptr;
    if (spear.phase == Phase::Flying) cancelThrow("the spear in flight is gone");
    return;
  }
  eng::GameObject* target = Hit.empty() ? nullptr : spearTarget();
  if (!target) {
    if (spear.phase == Phase::Flying) cancelThrow("the spear's target is gone");
    return;
  }
  eng::Transform& flying = thrown->transform();
  const eng::Vec3 t = hipPoint(*target);
  const eng::Vec3 p = flying.position();
  spear.offset = p - t;
  if (glm::length(spear.offset) < kArrived) {
    // At the target's hips and nothing caught it (a target without catch volumes): it stops
    // there like a spear that hit the scenery, rather than hovering with the HUD hidden.
    warnOnce("uncaught:" + target->path(), who() + "the spear reached " + target->path() + " and nothing caught it");
    spearStopped();
    if (Mzanyhit* stop = thrown->component<Mzanyhit>()) stop->invoke("Call", kStoppedHandBack);
    else handBack();
    return;
  }
  if (glm::length(t - p) > 1e-4f) flying.setRotation(glm::slerp(flying.rotation(), eng::lookRotation(t - p), kTurn));
  // Its speed is proportional to the distance left: it closes in on the point exponentially.
  body->setVelocity((t - p) * Force);
}

eng::GameObject* JoystickPlayerExample::spearTarget() {
  int& id = spear.target;
  const int count = static_cast<int>(Hit.size());
  if (id >= 0 && id < count && livingTarget(Hit[static_cast<std::size_t>(id)]))
    return Hit[static_cast<std::size_t>(id)];
  std::vector<int> living;
  for (int i = 0; i < count; ++i)
    if (livingTarget(Hit[static_cast<std::size_t>(i)])) living.push_back(i);
  if (living.empty()) {
    id = 0;
    return nullptr;
  }
  id = living[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(living.size())))];
  return Hit[static_cast<std::size_t>(id)];
}

void JoystickPlayerExample::dropTarget(eng::GameObject* target) {
  const auto it = std::find(Hit.begin(), Hit.end(), target);
  if (it == Hit.end()) return;
  const int index = static_cast<int>(it - Hit.begin());
  Hit.erase(it);
  int& id = spear.target;
  if (index < id) --id;
  else if (index == id) id = Hit.empty() ? 0 : scene().random().range(0, static_cast<int>(Hit.size()));
}

bool JoystickPlayerExample::catches(const eng::GameObject& struck) const {
  const eng::Body* body = spear.thrown.body;
  return spear.steered && eng::alive(body) && !body->kinematic && &body->gameObject() == &struck;
}

void JoystickPlayerExample::spearCaught() {
  if (spear.phase == Phase::Flying) spear.phase = Phase::Settling;
  spear.showingKill = true;
  spear.awaitingSettlement = true;
}

void JoystickPlayerExample::spearStopped() {
  if (spear.phase == Phase::Flying) spear.phase = Phase::Settling;
  if (eng::alive(spear.thrown.body)) spear.thrown.body->setKinematic(true);
  // A stopped spear stays as it lies; steering it on would turn the camera riding it.
  spear.steered = false;
}

void JoystickPlayerExample::handBack() {
  spear.phase = Phase::Ready;
  if (eng::alive(Anacanvas_MZ)) Anacanvas_MZ->setActive(true);
  if (eng::alive(Market::insterectable)) Market::insterectable->setInteractable(true);
  if (eng::alive(staticCamera)) staticCamera->setEnabled(true);
  // The camera leaves the spear it rode, so the orbit camera takes it over from where it is.
  if (eng::alive(ckamera) && ckamera->parent() && ckamera->parent()->gameObject().compareTag("Mizrak"))
    ckamera->setParent(nullptr, true);
}

void JoystickPlayerExample::cancelThrow(const char* why) {
  warnOnce(std::string("given up:") + why, who() + "the spear throw is given up: " + why);
  if (spear.phase == Phase::Taken && eng::alive(spear.thrown.object)) {
    // Never released: the spear goes back among the spares, unspent.
    spear.thrown.object->setActive(false);
    spear.thrown = {};
  }
  if (spear.phase == Phase::Flying) spearStopped();
  spear.aiming = false;
  if (aanim) {
    aanim->resetTrigger("mz_get");
    aanim->resetTrigger("mz_set");
  }
  if (eng::alive(knife)) knife->setActive(!spear.spares.empty() && Market::elspawnmz);
  handBack();
}
