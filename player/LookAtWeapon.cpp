/*
 * Trigger callbacks from colliders tagged mogollar drive a shared list and flag: entering may list
 * an enemy, staying raises the flag, leaving undoes both. Enter and stay purge fallen entries
 * first, so a dead enemy cannot keep the slot from the next arrival.
 */
#include "player/LookAtWeapon.h"

#include <algorithm>

#include "combat/BotClass.h"
#include "engine/physics/Collider.h"
#include "flow/Blackboard.h"

namespace {

bool enemy(const eng::Collider& c) { return c.gameObject().compareTag("mogollar"); }

}  // namespace

void LookAtWeapon::forgetFallen() {
  auto fallen = [](eng::Transform* t) {
    if (!eng::alive(t)) return true;
    const BotClass* bot = t->gameObject().component<BotClass>();
    // Without a BotClass an entry counts as standing.
    return bot && !bot->living();
  };
  const auto from = std::remove_if(CurrentEnemyList.begin(), CurrentEnemyList.end(), fallen);
  // Nothing fell, so the flag keeps its value.
  if (from == CurrentEnemyList.end()) return;
  CurrentEnemyList.erase(from, CurrentEnemyList.end());
  icinde = false;
}

void LookAtWeapon::onTriggerEnter(eng::Collider& other) {
  if (!enemy(other)) return;
  const BotClass* bot = other.gameObject().component<BotClass>();
  if (!bot || !bot->living()) return;
  forgetFallen();
  eng::Transform* t = &other.transform();
  // Only the first enemy in is listed; a second one waits until it leaves and comes back.
  if (CurrentEnemyList.empty()) CurrentEnemyList.push_back(t);
}

void LookAtWeapon::onTriggerStay(eng::Collider& other) {
  if (!enemy(other)) return;
  forgetFallen();
  if (!CurrentEnemyList.empty()) icinde = true;
}

void LookAtWeapon::onTriggerExit(eng::Collider& other) {
  if (!enemy(other)) return;
  // Lowered even when an unlisted enemy leaves; the next stay raises it again while the list holds
  // someone.
  icinde = false;
  auto& list = CurrentEnemyList;
  list.erase(std::remove(list.begin(), list.end(), &other.transform()), list.end());
}

void LookAtWeapon::onDestroy() { blackboard::ownerGone("LookAtWeapon"); }
