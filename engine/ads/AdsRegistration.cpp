/*
 * Asks each scene for its AdEventPump module, so adverts are pumped there.
 */
#include "engine/ads/AdsRegistration.h"

#include "engine/Engine.h"
#include "engine/ads/AdEventPump.h"

namespace eng {

void registerAds(Engine& engine) {
  engine.addSceneModule([](Scene& scene) { scene.module<AdEventPump>(); });
}

}  // namespace eng
