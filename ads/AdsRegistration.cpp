/*
 * Enters the three advert component types into the engine's type registry, each under its own
 * class name.
 */
#include "ads/AdsRegistration.h"

#include "ads/Bannerreklam.h"
#include "ads/GecisManager.h"
#include "ads/rewarded2.h"
#include "engine/Engine.h"

namespace ads {

void registerAds(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<Bannerreklam>("Bannerreklam");
  t.add<GecisManager>("GecisManager");
  t.add<rewarded2>("rewarded2");
}

}  // namespace ads
