#include "player/dusmankilic.h"

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "player/JoystickPlayerExample.h"

void dusmankilic::reflect(eng::TypeBuilder<dusmankilic>& t) { t.field("van", &dusmankilic::van); }

JoystickPlayerExample* dusmankilic::victim() {
  if (eng::alive(van)) return van;
  const BotClass* soldier = gameObject().componentInParent<BotClass>();
  if (soldier && eng::alive(soldier->example)) return soldier->example;
  warnOnce("van", gameObject().path() + ": dusmankilic has no player to hurt (van is not set)");
  return nullptr;
}

void dusmankilic::onTriggerEnter(eng::Collider& collide) {
  if (!collide.gameObject().compareTag("viking")) return;
  // A dead soldier's blade hurts nobody, even in the step it fell.
  const BotClass* soldier = gameObject().componentInParent<BotClass>();
  if (soldier && !soldier->living()) return;
  JoystickPlayerExample* player = victim();
  // A fallen player is hit no more: the first blade that kills him is the only one.
  if (!player || player->dead()) return;
  // His box and his mover's capsule both meet the blade: one swing is still one wound.
  if (hurtThisSwing_ == player) return;
  hurtThisSwing_ = player;
  player->playerdamage();
  if (player->anacan <= 0.0f) {
    collide.setEnabled(false);
    player->playerdie();
  }
}
