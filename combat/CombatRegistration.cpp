#include "combat/CombatRegistration.h"

#include "combat/BotClass.h"
#include "combat/ObaHalk.h"
#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/nav/Navigation.h"

namespace combat {

void registerCombat(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<BotClass>("BotClass");
  t.add<WeaponClass>("WeaponClass");
  t.add<ObaHalk>("ObaHalk");
  // Soldiers walk with navigation agents: a level holding them needs the agent type and the
  // scene's navigation mesh (installing it again changes nothing).
  eng::installNavigation(engine);
}

}  // namespace combat
