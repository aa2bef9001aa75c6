#pragma once
// The banner of a scene: requested at creation, shown at the bottom edge 0.28 s later,
// destroyed with the scene.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ads/AdService.h"

class Bannerreklam : public eng::Component {
 public:
  // The banner of this scene; none once destroyed.
  eng::AdHandle bannerView = eng::kNoAd;

  static constexpr float kShowDelay = 0.28f;

  void onCreate() override;
  void onDestroy() override;

  void RequestBanner();
  void ShowBanner();
  void Dsrty();

  static void reflect(eng::TypeBuilder<Bannerreklam>& t);
};
