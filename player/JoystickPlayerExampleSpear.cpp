// The spear throw: the wind-up, the spear taken in hand, the aim and the release, the homing
// flight the camera rides, and the hand-back once the spear has done its work.
//
// A throw goes Ready -> WoundUp (the throw animation plays) -> Taken (a spare spear in hand,
// aimed for 0.25 s) -> Flying (steered every physics step) -> Settling (caught by an enemy's
// hips, or stopped by the scenery) -> Ready. Only one throw runs at a time: the attack button
// and the R key both ask Mzanimation, which refuses anything but Ready.
#include <algorithm>
#include <string>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Body.h"
#include "engine/prefs/Prefs.h"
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
  if (throw_ != Throw::Ready) return false;
  randomhit = scene().random().range(0, 3);
  // A spare destroyed by something else is no spear to throw.
  for (std::size_t i = 0; i < Mizrak2.size();) {
    if (eng::alive(Mizrak2[i])) {
      ++i;
      continue;
    }
    Mizrak2.erase(Mizrak2.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < Mizrak2Rigidbody.size()) Mizrak2Rigidbody.erase(Mizrak2Rigidbody.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!Mizrak2.empty()) {
    if (present(aanim, "aanim")) {
      aanim->setTrigger("mz_set");
      aanim->setTrigger("mz_get");
    }
    throw_ = Throw::WoundUp;
    startRoutine(windUp());
    return true;
  }
  if (present(mzuyari, "mzuyari")) {
    mzuyari->setText("Yetersiz\tMızrak!");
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
  const long started = ++throws_;
  co_await eng::wait(kWindUpLimit);
  if (throws_ == started && throw_ == Throw::WoundUp) cancelThrow("the throw animation never took a spear in hand");
}

void JoystickPlayerExample::MzEvent() {
  // Only the throw's own animation takes a spear, and only one per throw.
  if (Mizrak2.empty() || throw_ != Throw::WoundUp) return;
  CurrentMG = Mizrak2.front();
  CurrentRig = Mizrak2Rigidbody.empty() ? nullptr : Mizrak2Rigidbody.front();
  CurrentMG->setActive(true);
  isFire = true;
  throw_ = Throw::Taken;
  startRoutine(m_mizrak());
}

void JoystickPlayerExample::Mzevent_knifefalse() {
  if (eng::alive(knife)) knife->setActive(false);
}

eng::Routine JoystickPlayerExample::m_mizrak() {
  J_fuck = true;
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
  if (!J_fuck || throw_ != Throw::Taken) co_return;
  // The weapon was changed during the aim: the spear went back to the holster unthrown.
  if (!eng::alive(CurrentMG) || !CurrentMG->activeSelf()) {
    cancelThrow("the spear left the hand before its release");
    co_return;
  }
  Market::Mz_sayi = std::max(0, Market::Mz_sayi - 1);
  if (market && eng::alive(market->Mizraktext)) market->Mizraktext->setText(std::to_string(Market::Mz_sayi));
  if (eng::Prefs* store = flow::store(*this)) store->setInt(keys::Mizrak, Market::Mz_sayi);
  MZ();
}

void JoystickPlayerExample::MZ() {
  if (!eng::alive(CurrentMG)) return;
  if (mycameras) mycameras->setEnabled(false);
  if (eng::alive(knife)) knife->setActive(false);
  eng::Transform& spear = CurrentMG->transform();
  spear.setParent(nullptr, true);
  // It leaves the hand pointing where it is thrown, level with the horizon, whatever the pose of
  // the throwing arm: the camera riding it then looks at the target from the start.
  if (eng::GameObject* target = spearTarget()) {
    const eng::Vec3 aim = hipPoint(*target) - spear.position();
    if (glm::length(aim) > 1e-4f) spear.setRotation(eng::lookRotation(aim));
  }
  if (eng::alive(CurrentRig)) CurrentRig->setKinematic(false);
  j_fuck2 = true;
  // The camera rides the spear: from behind for a falling kill, from the side for a floating one.
  if (present(ckamera, "ckamera")) {
    if (eng::Transform* anchor = spear.child(randomhit == 2 ? 2 : 3)) {
      ckamera->setPosition(anchor->position());
      ckamera->lookAt(anchor->position() + anchor->forward());
    } else {
      warnOnce("anchor",
               who() + CurrentMG->path() + " has no camera anchor (children 2 and 3); the camera rides where it is");
    }
    ckamera->setParent(&spear, true);
  }
  invoke("Invoke_", kHandSpearBack);
  std::erase(Mizrak2, CurrentMG);
  std::erase(Mizrak2Rigidbody, CurrentRig);
  J_fuck = false;
  throw_ = Throw::Flying;
}

void JoystickPlayerExample::Invoke_() {
  // Only while the spears are still the weapon in hand.
  if (eng::alive(knife)) knife->setActive(!Mizrak2.empty() && Market::elspawnmz);
}

void JoystickPlayerExample::steerSpear() {
  if (!j_fuck2) return;
  if (!eng::alive(CurrentMG) || !eng::alive(CurrentRig)) {
    // The spear went with its scene object: nothing is left to steer.
    j_fuck2 = false;
    CurrentRig = nullptr;
    if (throw_ == Throw::Flying) cancelThrow("the spear in flight is gone");
    return;
  }
  eng::GameObject* target = Hit.empty() ? nullptr : spearTarget();
  if (!target) {
    if (throw_ == Throw::Flying) cancelThrow("the spear's target is gone");
    return;
  }
  eng::Transform& spear = CurrentMG->transform();
  const eng::Vec3 t = hipPoint(*target);
  const eng::Vec3 p = spear.position();
  lookVector = p - t;
  if (glm::length(lookVector) < kArrived) {
    // At the target's hips and nothing caught it (a target without catch volumes): it stops
    // there like a spear that hit the scenery, rather than hovering with the HUD hidden.
    warnOnce("uncaught:" + target->path(), who() + "the spear reached " + target->path() + " and nothing caught it");
    spearStopped();
    if (Mzanyhit* stop = CurrentMG->component<Mzanyhit>()) stop->invoke("Call", kStoppedHandBack);
    else spearDone();
    return;
  }
  if (glm::length(t - p) > 1e-4f) spear.setRotation(glm::slerp(spear.rotation(), eng::lookRotation(t - p), kTurn));
  // Its speed is proportional to the distance left: it closes in on the point exponentially.
  CurrentRig->setVelocity((t - p) * Force);
}

eng::GameObject* JoystickPlayerExample::spearTarget() {
  const int count = static_cast<int>(Hit.size());
  if (Id >= 0 && Id < count && livingTarget(Hit[static_cast<std::size_t>(Id)]))
    return Hit[static_cast<std::size_t>(Id)];
  std::vector<int> living;
  for (int i = 0; i < count; ++i)
    if (livingTarget(Hit[static_cast<std::size_t>(i)])) living.push_back(i);
  if (living.empty()) {
    Id = 0;
    return nullptr;
  }
  Id = living[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(living.size())))];
  return Hit[static_cast<std::size_t>(Id)];
}

void JoystickPlayerExample::dropTarget(eng::GameObject* target) {
  const auto it = std::find(Hit.begin(), Hit.end(), target);
  if (it == Hit.end()) return;
  const int index = static_cast<int>(it - Hit.begin());
  Hit.erase(it);
  if (index < Id) --Id;
  else if (index == Id) Id = Hit.empty() ? 0 : scene().random().range(0, static_cast<int>(Hit.size()));
}

void JoystickPlayerExample::spearCaught() {
  if (throw_ == Throw::Flying) throw_ = Throw::Settling;
}

void JoystickPlayerExample::spearStopped() {
  if (throw_ == Throw::Flying) throw_ = Throw::Settling;
  if (eng::alive(CurrentRig)) CurrentRig->setKinematic(true);
  // A stopped spear stays as it lies; steering it on would turn the camera riding it.
  j_fuck2 = false;
}

void JoystickPlayerExample::spearDone() {
  throw_ = Throw::Ready;
  handBack();
  // The camera leaves the spear it rode, so the orbit camera takes it over from where it is.
  if (eng::alive(ckamera) && ckamera->parent() && ckamera->parent()->gameObject().compareTag("Mizrak"))
    ckamera->setParent(nullptr, true);
}

void JoystickPlayerExample::handBack() {
  if (eng::alive(Anacanvas_MZ)) Anacanvas_MZ->setActive(true);
  if (eng::alive(Market::insterectable)) Market::insterectable->setInteractable(true);
  if (eng::alive(staticCamera)) staticCamera->setEnabled(true);
}

void JoystickPlayerExample::cancelThrow(const char* why) {
  warnOnce(std::string("given up:") + why, who() + "the spear throw is given up: " + why);
  if (throw_ == Throw::Taken && eng::alive(CurrentMG)) {
    // Never released: the spear goes back among the spares, unspent.
    CurrentMG->setActive(false);
    CurrentMG = nullptr;
    CurrentRig = nullptr;
  }
  if (throw_ == Throw::Flying) spearStopped();
  J_fuck = false;
  if (aanim) {
    aanim->resetTrigger("mz_get");
    aanim->resetTrigger("mz_set");
  }
  if (eng::alive(knife)) knife->setActive(!Mizrak2.empty() && Market::elspawnmz);
  spearDone();
}
