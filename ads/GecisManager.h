#pragma once
// The interstitial of a scene: one full-screen advert prepared at creation and shown once on
// request. After it has been shown and closed it is gone; the next scene prepares its own.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ads/AdService.h"

class GecisManager : public eng::Component {
 public:
  // The interstitial of this scene; none until creation and once destroyed.
  eng::AdHandle interstitial = eng::kNoAd;

  void onCreate() override;
  void onDestroy() override;

  void RequestInterstitial();
  // Shows the interstitial when it has loaded; otherwise does nothing, and nothing is queued.
  void Showsgecis();
  void HandleOnAdClosed();
  void Dstry();

  static void reflect(eng::TypeBuilder<GecisManager>& t);
};
