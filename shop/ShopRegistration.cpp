#include "shop/ShopRegistration.h"

#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "player/Control.h"
#include "player/animasyonlar.h"
#include "shop/Envanter.h"
#include "shop/Market.h"

namespace shop {

void registerShop(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<Market>("Market");
  t.add<Envanter>("Envanter");
  // The weapon side of the loadout: the draw button, the weapon events and the hits.
  t.add<animasyonlar>("animasyonlar");
  t.add<Control>("Control");
  t.add<WeaponClass>("WeaponClass");
}

}  // namespace shop
