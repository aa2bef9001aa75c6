/*
 * Adds the shop's four components to the engine's type registry, each under a string equal to its
 * class name.
 */
#include "shop/ShopRegistration.h"

#include "engine/Engine.h"
#include "shop/Envanter.h"
#include "shop/KilicAlButonu.h"
#include "shop/Market.h"
#include "shop/TouchLook.h"

namespace shop {

void registerShop(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<Market>("Market");
  t.add<Envanter>("Envanter");
  t.add<KilicAlButonu>("KilicAlButonu");
  t.add<TouchLook>("TouchLook");
}

}  // namespace shop
