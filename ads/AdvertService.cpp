/*
 * Looks the advertising service up afresh on each call, so callers must test for null; releasing
 * resets the caller's own handle, so a repeat does nothing.
 */
#include "ads/AdvertService.h"

#include "engine/Engine.h"

namespace ads {

eng::AdService* serviceFor(const eng::Component& asking) {
  eng::AdService* service = asking.engine().service<eng::AdService>();
  if (!service)
    asking.scene().log().warn("no advertising service: " + asking.gameObject().path() + " shows no adverts");
  return service;
}

void release(eng::AdService& service, eng::AdHandle& ad) {
  if (ad == eng::kNoAd) return;
  service.destroy(ad);
  ad = eng::kNoAd;
}

}  // namespace ads
