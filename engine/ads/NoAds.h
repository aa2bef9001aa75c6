#pragma once
// The advertising provider of a build without an advertising network: it serves no advert.
// Every load fails at once (posted, so it arrives in the next pump as a real failure would),
// nothing is ever loaded or shown, and initialising succeeds, so the game runs exactly as it
// does when a network has nothing to offer.
#include "engine/ads/AdService.h"

namespace eng {

class NoAds final : public AdService {
 protected:
  void startInitialise() override { post(kNoAd, AdEvent::Initialised); }
  AdHandle createAdvert(AdKind, const std::string&) override { return next_++; }
  void loadAdvert(AdHandle ad) override { post(ad, AdEvent::FailedToLoad); }
  bool advertLoaded(AdHandle) const override { return false; }
  void showAdvert(AdHandle) override {}
  void destroyAdvert(AdHandle) override {}

 private:
  AdHandle next_ = 1;
};

}  // namespace eng
