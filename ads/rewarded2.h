#pragma once
// The rewarded advert: one is always being prepared; shown on request, it pays one gold once
// the player has watched it, and its close prepares the next.
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ads/AdService.h"

class test;

class rewarded2 : public eng::Component {
 public:
  // The rewarded advert currently loading, loaded or shown.
  eng::AdHandle rewardedAd = eng::kNoAd;
  // The level manager that pays the reward.
  test* testgold = nullptr;
  // The button that asks for the advert: shown only while an advert is loaded and waiting, so
  // the player is never offered what cannot be had (no network, a failed load, one on screen).
  eng::GameObject* buton = nullptr;

  void onCreate() override;
  void onDestroy() override;

  void odullureklamload();
  void yukle();
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();

  static void reflect(eng::TypeBuilder<rewarded2>& t);

 private:
  void rewardOf(eng::AdHandle ad);
  void loadedOf(eng::AdHandle ad);
  void offer(bool on);
  void closeOf(eng::AdHandle ad);

  // Adverts shown in this scene, each settled once: paid at most once, closed at most once.
  // They are let go when the component ends, so a reward reported after the close still
  // finds its advert.
  struct Shown {
    eng::AdHandle ad;
    bool paid = false;
    bool closed = false;
  };
  Shown* shown(eng::AdHandle ad);
  std::vector<Shown> shown_;
};
