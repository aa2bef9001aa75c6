// The soldier's side of a spear kill, the camera turns about a dying soldier, and level 6's
// second wave.
#include <algorithm>
#include <string>

#include "combat/BotClass.h"
#include "combat/BotClassScene.h"
#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "player/JoystickPlayerExample.h"

namespace {

// Degrees a second of the finisher's turn and of the floating spear kill's circle.
constexpr float kFinisherTurn = 18.0f;
constexpr float kSpearCircle = 2.0f;

}  // namespace

eng::Transform* BotClass::pivotBone(eng::Transform* soldier) {
  if (!eng::alive(soldier)) return nullptr;
  eng::Transform* spine = soldier->child(3);
  return spine ? spine->child(3) : nullptr;
}

SpearThrow* BotClass::spearThrow() const {
  if (eng::alive(JPE)) return &JPE->spear;
  JoystickPlayerExample* player = scene().single<JoystickPlayerExample>(true);
  return player ? &player->spear : nullptr;
}

bool BotClass::playerLists() {
  if (JPE) return true;
  warnMissing("JPE: the spear targets and the second wave are out of its reach");
  return false;
}

void BotClass::CameraStaticRotateWeapon(eng::Transform* soldier) {
  if (!eng::alive(maincamera)) return;
  eng::Transform* pivot = pivotBone(soldier);
  if (!pivot) {
    if (eng::alive(soldier))
      warnOnce("pivot",
               soldier->gameObject().path() + " has no pivot bone (child 3 of child 3); the camera does not turn");
    return;
  }
  maincamera->transform().rotateAround(pivot->position(), eng::kUp, kFinisherTurn * scene().clock().deltaTime);
}

void BotClass::CameraStaticRotateMZ() {
  if (!eng::alive(maincamera)) return;
  if (!playerLists()) return;
  const std::vector<eng::GameObject*>& hit = JPE->Hit;
  const int id = JPE->spear.target;
  if (id < 0 || id >= static_cast<int>(hit.size()) || !eng::alive(hit[static_cast<std::size_t>(id)])) return;
  // About the target's pivot bone, like the finisher's turn; a rig without one turns about the
  // target itself.
  eng::Transform& target = hit[static_cast<std::size_t>(id)]->transform();
  const eng::Transform* pivot = pivotBone(&target);
  eng::Transform& camera = maincamera->transform();
  camera.setParent(nullptr, true);
  camera.rotateAround(pivot ? pivot->position() : target.position(), eng::kUp,
                      kSpearCircle * scene().clock().deltaTime);
}

void BotClass::ozellestirilebilir0() {
  health = 0;
  const SpearThrow* spear = spearThrow();
  if (spear && spear->floating()) {
    notgravity = true;
  } else {
    gravity = true;
    if (eng::alive(maincamera)) maincamera->transform().setParent(nullptr, true);
  }
  orbitCamera(false);
  // Dead from this moment: out of the player's reach at once, not at its next step.
  leaveReachList();
}

void BotClass::ozellestirebilir() {
  SpearThrow* spear = spearThrow();
  if (!spear || !spear->awaitingSettlement) return;
  if (spear->floating()) {
    gravity = true;
    notgravity = false;
  } else {
    gravity = false;
  }
  spear->showingKill = false;
  orbitCamera(true);
  if (playerLists()) {
    // The soldier the spear killed leaves the targets, wherever the list has moved it to.
    std::vector<eng::GameObject*>& hit = JPE->Hit;
    hit.erase(std::remove(hit.begin(), hit.end(), &gameObject()), hit.end());
    spear->target = hit.empty() ? 0 : scene().random().range(0, static_cast<int>(hit.size()));
  }
  spear->awaitingSettlement = false;
  spear->settled = true;
  if (!JPE) return;
  if (JPE->Hit.empty() && !JPE->level6.empty()) Level6Control();
  // Also after a release that had already happened: the spear button must see no targets left.
  ListCountCont = static_cast<int>(JPE->Hit.size());
}

void BotClass::Level6Control() {
  BotClassScene& shared = scene().module<BotClassScene>();
  if (shared.secondWaveReleased) return;
  if (!playerLists()) return;
  shared.secondWaveReleased = true;
  if (eng::alive(JPE->animationG)) JPE->animationG->play();
  int released = 0;
  for (eng::GameObject* go : JPE->level6) {
    if (!eng::alive(go)) {
      scene().log().warn("level6 lists a missing object; it is left out of the second wave");
      continue;
    }
    // The dead stay dead: a corpse never becomes a target again.
    const BotClass* bot = go->component<BotClass>();
    if (go->compareTag("Dead") || (bot && !bot->living())) continue;
    go->tag = "mogollar";
    if (std::find(JPE->Hit.begin(), JPE->Hit.end(), go) == JPE->Hit.end()) JPE->Hit.push_back(go);
    ++released;
  }
  ListCountCont = static_cast<int>(JPE->Hit.size());
  scene().engine().log().event("wave", std::to_string(released));
}
