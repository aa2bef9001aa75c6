#include "combat/CombatRegistration.h"

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "player/LookAtWeapon.h"
#include "player/dusmankilic.h"

namespace combat {

void registerCombat(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<BotClass>("BotClass");
  t.add<LookAtWeapon>("LookAtWeapon");
  t.add<dusmankilic>("dusmankilic");
}

}  // namespace combat
