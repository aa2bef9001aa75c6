/*
 * Runs the local advert service on simulated time, with adverts driven by short fixed ticks. A
 * small component plays the game's part: it loads a rewarded advert, shows it on request, counts
 * the reward and prepares the next one on close. The tests move time to either side of the load,
 * reward and close moments and check what is shown and which handlers ran. Events are delivered
 * during ticks, so a test has to tick before it can see their effect.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ads/AdsRegistration.h"
#include "engine/ads/LocalAds.h"

namespace {

// A rewarded advert as the game uses it: pays on reward-earned, makes the next on close.
struct Purse : eng::Component {
  int gold = 0;
  int closes = 0;
  // Turns false at the first handler run outside a tick and stays false, so one check at the end
  // covers all runs.
  bool handlersInTick = true;
  int* calls = nullptr;  // counts handler runs from outside the component
  eng::AdHandle ad = eng::kNoAd;

  // Dereferenced without a check, so the service must be set on the engine before a Purse is
  // created; Rig does this in its constructor.
  eng::AdService& ads() const { return *engine().service<eng::AdService>(); }
  void note() {
    handlersInTick = handlersInTick && engine().inTick();
    if (calls) ++*calls;
  }
  // Subscribes before loading, so the handler is in place before the advert can produce events.
  // The Closed handler calls this again, which puts a new handle in ad: each close starts the next
  // advert.
  void prepare() {
    ad = ads().create(eng::AdKind::Rewarded, "unit/rewarded");
    ads().subscribe(ad, eng::AdEvent::Closed, this, [this] {
      note();
      ++closes;
      prepare();
    });
    ads().load(ad);
  }
  void watch() {
    if (!ads().isLoaded(ad)) return;
    ads().show(ad);
    // Subscribing after show is early enough because events wait for a tick. A handle is shown
    // only once, so this adds one reward handler per advert.
    ads().subscribe(ad, eng::AdEvent::RewardEarned, this, [this] {
      note();
      ++gold;
    });
  }
  void onCreate() override { prepare(); }
};

struct Rig {
  eng::Engine engine;
  // Loading takes 0.5 s, the reward comes after 3 s of showing and the advert closes itself at 4
  // s; the run lengths below are chosen around these. The engine is declared first because its log
  // is passed in here.
  eng::LocalAds ads{engine.log(), eng::LocalAdsConfig{0.5f, 3.0f, 4.0f}};
  Rig() {
    engine.setService<eng::AdService>(&ads);
    eng::registerAds(engine);
    engine.types().add<Purse>("Purse");
  }
  Purse& startWithPurse() {
    auto s = engine.makeScene("s");
    Purse& p = s->create("Shop").addComponent<Purse>();
    engine.setScene(std::move(s));
    return p;
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole number of ticks: 0.3 s is 15 ticks even if the float
    // quotient falls just under 15.
    for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n; ++i) engine.tick(0.02f);
  }
};

TEST(LocalAds, RewardedAdvertPaysOnlyOnceWatchedAndLoadsTheNext) {
  Rig r;
  Purse& p = r.startWithPurse();
  r.run(0.3f);
  p.watch();  // not loaded yet: nothing
  EXPECT_FALSE(r.ads.fullScreen());
  r.run(0.4f);
  // Kept because closing the advert replaces p.ad with the next handle.
  const eng::AdHandle first = p.ad;
  p.watch();
  ASSERT_TRUE(r.ads.fullScreen());
  EXPECT_EQ(r.ads.fullScreen()->kind, eng::AdKind::Rewarded);
  EXPECT_FALSE(r.ads.isLoaded(first));  // a shown advert is never shown again
  // 2.9 s of showing is just short of the reward at 3 s; the next 0.2 s passes it, and the 1 s
  // after that passes the close at 4 s.
  r.run(2.9f);
  EXPECT_EQ(p.gold, 0);
  r.run(0.2f);
  EXPECT_EQ(p.gold, 1);
  EXPECT_EQ(p.closes, 0);
  r.run(1.0f);  // closes itself at 4 s
  EXPECT_EQ(p.closes, 1);
  EXPECT_EQ(p.gold, 1);
  EXPECT_FALSE(r.ads.fullScreen());
  EXPECT_NE(p.ad, first);
  r.run(0.6f);
  EXPECT_TRUE(r.ads.isLoaded(p.ad));
  EXPECT_TRUE(p.handlersInTick);
}

TEST(LocalAds, ClosedBeforeTheRewardPaysNothing) {
  Rig r;
  Purse& p = r.startWithPurse();
  r.run(0.6f);
  p.watch();
  r.run(2.0f);
  r.ads.closeShown();
  EXPECT_EQ(p.closes, 0);  // events wait for the tick
  r.run(0.02f);
  EXPECT_EQ(p.closes, 1);
  // Runs well past the moment the reward would have come, to show that closing early cancelled it.
  r.run(5.0f);
  EXPECT_EQ(p.gold, 0);
}

TEST(LocalAds, AFailedLoadGivesItsEventAndShowsNothing) {
  Rig r;
  r.startWithPurse();
  r.ads.setFailLoads(eng::AdKind::Interstitial, true);
  const eng::AdHandle ad = r.ads.create(eng::AdKind::Interstitial, "unit/interstitial");
  int failed = 0, loaded = 0;
  r.ads.subscribe(ad, eng::AdEvent::FailedToLoad, nullptr, [&] { ++failed; });
  r.ads.subscribe(ad, eng::AdEvent::Loaded, nullptr, [&] { ++loaded; });
  r.ads.load(ad);
  r.run(1.0f);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(r.ads.isLoaded(ad));
  r.ads.show(ad);
  EXPECT_FALSE(r.ads.fullScreen());
  // No unit identifier: the load fails the same way.
  const eng::AdHandle nameless = r.ads.create(eng::AdKind::Rewarded, "");
  r.ads.subscribe(nameless, eng::AdEvent::FailedToLoad, nullptr, [&] { ++failed; });
  r.ads.load(nameless);
  r.run(1.0f);
  EXPECT_EQ(failed, 2);
}

TEST(LocalAds, AnInterstitialShowsOnceAndOnlyWhenLoaded) {
  Rig r;
  r.startWithPurse();
  const eng::AdHandle ad = r.ads.create(eng::AdKind::Interstitial, "unit/interstitial");
  r.ads.load(ad);
  // Leaves no request behind, unlike a banner, whose early show is remembered until it has loaded.
  r.ads.show(ad);  // too early: not queued for later
  r.run(1.0f);
  EXPECT_FALSE(r.ads.fullScreen());
  r.ads.show(ad);
  ASSERT_TRUE(r.ads.fullScreen());
  EXPECT_EQ(r.ads.fullScreen()->unitId, "unit/interstitial");
  r.ads.closeShown();
  r.ads.show(ad);
  EXPECT_FALSE(r.ads.fullScreen());
}

TEST(LocalAds, ABannerAskedToShowEarlyAppearsOnceLoadedUntilDestroyed) {
  Rig r;
  r.startWithPurse();
  const eng::AdHandle banner = r.ads.create(eng::AdKind::Banner, "unit/banner");
  r.ads.load(banner);
  r.ads.show(banner);
  EXPECT_TRUE(r.ads.banners().empty());
  r.run(0.6f);
  ASSERT_EQ(r.ads.banners().size(), 1u);
  EXPECT_EQ(r.ads.banners()[0].unitId, "unit/banner");
  // Takes effect at once: the list is empty without another tick.
  r.ads.destroy(banner);
  EXPECT_TRUE(r.ads.banners().empty());
}

TEST(LocalAds, HandlersOfAnEndedSceneAreNeverCalled) {
  Rig r;
  Purse& p = r.startWithPurse();
  int calls = 0;
  // The counter lives in the test, so it can still be read after the component is gone.
  p.calls = &calls;
  r.run(0.6f);
  p.watch();
  r.run(1.0f);
  r.engine.setScene(r.engine.makeScene("next"));  // the purse is gone with its scene
  r.run(5.0f);                                    // the advert still pays and closes
  EXPECT_FALSE(r.ads.fullScreen());
  EXPECT_EQ(calls, 0);
}

TEST(LocalAds, HandlersOfADestroyedComponentAreNeverCalledWhileTheSceneGoesOn) {
  for (bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "its object destroyed" : "the component destroyed");
    Rig r;
    Purse& p = r.startWithPurse();
    int calls = 0, unowned = 0;
    p.calls = &calls;
    r.run(0.6f);
    p.watch();
    // Listens to the same advert with no owner. Its count of 1 proves that the close did happen,
    // so zero calls from the purse mean its handlers were dropped, not that no event came.
    r.ads.subscribe(p.ad, eng::AdEvent::Closed, nullptr, [&] { ++unowned; });
    r.run(1.0f);
    if (wholeObject) r.engine.scene()->destroy(&p.gameObject());
    else r.engine.scene()->destroy(&p);
    r.run(5.0f);  // the advert still pays and closes
    EXPECT_FALSE(r.ads.fullScreen());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(unowned, 1) << "a handler without an owner still hears the close";
  }
}

TEST(LocalAds, InitialiseCompletesDuringALaterTick) {
  Rig r;
  r.startWithPurse();
  bool done = false;
  // Stores whether a tick was running, so done becomes true only if the callback ran inside one,
  // and the check right after rules out an immediate call.
  r.ads.initialise(nullptr, [&] { done = r.engine.inTick(); });
  EXPECT_FALSE(done);
  r.run(0.02f);
  EXPECT_TRUE(done);
}

}  // namespace
