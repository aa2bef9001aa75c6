#include "engine/ads/AdEventPump.h"

#include "engine/Engine.h"
#include "engine/ads/AdService.h"

namespace eng {

void AdEventPump::afterFrame(float /*dt*/) {
  // Adverts run on real time: a paused game does not hold a shown advert open.
  if (AdService* ads = scene_.engine().service<AdService>()) ads->pump(scene_.clock().realDeltaTime);
}

}  // namespace eng
