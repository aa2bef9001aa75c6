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

bool LookAtWeapon::listIfFree(eng::Collider& other) {
  const BotClass* bot = other.gameObject().component<BotClass>();
  if (!bot || !bot->living()) return false;
  forgetFallen();
  // Only one enemy is listed at a time.
  if (CurrentEnemyList.empty()) CurrentEnemyList.push_back(&other.transform());
  return true;
}

void LookAtWeapon::onTriggerEnter(eng::Collider& other) {
  if (enemy(other)) listIfFree(other);
}

void LookAtWeapon::onTriggerStay(eng::Collider& other) {
  if (!enemy(other)) return;
  // A soldier who came in while another was listed takes the free place once that one has
  // fallen or gone: otherwise a player standing at his side could turn to no one and his blows
  // would pass him by for as long as neither moves.
  listIfFree(other);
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

void LookAtWeapon::onDestroy() { blackboard::ownerGone<LookAtWeapon>(); }
