// The adverts of a scene over our local provider, as a player meets them.
#include <gtest/gtest.h>

#include "ads/Bannerreklam.h"
#include "ads/GecisManager.h"
#include "ads/rewarded2.h"
#include "engine/ads/AdUnits.h"
#include "engine/ads/BannerPlace.h"
#include "flow/test.h"
#include "tests/ads/AdsWorld.h"

namespace {

using adstest::AdsWorld;

TEST(Banner, ShowsAtTheBottom028SecondsAfterCreation) {
  AdsWorld w(false, {0.1f, 1.0f, 0.0f});
  w.start();  // creation in the first tick
  // Twelve ticks, 0.24 s after creation; the two ticks further down reach 0.28 s.
  w.run(0.24);
  EXPECT_TRUE(w.local->banners().empty()) << "loaded, but not yet asked to show";
  w.run(0.04);
  ASSERT_EQ(w.local->banners().size(), 1u);
  const eng::StandInAdvert shown = w.local->banners()[0];
  EXPECT_EQ(shown.kind, eng::AdKind::Banner);
  EXPECT_EQ(shown.unitId, eng::adUnitsOf(*w.engine.scene()).banner) << "the banner unit this build asks for";
  // Where the front ends put it: the standard 320 x 50 strip, centred on the bottom edge,
  // scaled with the screen's height.
  for (const eng::Vec2 screen : {eng::Vec2{360, 640}, eng::Vec2{1280, 720}, eng::Vec2{2400, 1080}}) {
    SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
    const eng::ui::Bounds at = eng::bannerBounds(screen);
    EXPECT_FLOAT_EQ(at.min.y, 0.0f);
    EXPECT_FLOAT_EQ(at.centre().x, screen.x * 0.5f);
    // Height follows the screen's height and width follows from the ratio: at 1280 x 720 the strip
    // is 50 * 720 / 640 = 56.25 high and 360 wide, at 2400 x 1080 it is 84.375 by 540.
    EXPECT_FLOAT_EQ(at.size().y, 50.0f * screen.y / 640.0f);
    EXPECT_FLOAT_EQ(at.size().x / at.size().y, 320.0f / 50.0f);
  }
}

TEST(Banner, ShownBeforeItHasLoadedAppearsOnceLoaded) {
  AdsWorld w(false, {1.0f, 1.0f, 0.0f});
  w.start();
  w.run(0.5);
  EXPECT_TRUE(w.local->banners().empty());
  // Brings the total to 1.1 s after creation; the banner was still absent at 0.5 s and now appears
  // without a further call.
  w.run(0.6);
  EXPECT_EQ(w.local->banners().size(), 1u);
  w.banner().Dsrty();
  w.run(0.02);
  EXPECT_TRUE(w.local->banners().empty());
}

TEST(Interstitial, ShowsOncePerSceneAndOnlyWhenLoaded) {
  AdsWorld w(false, {0.5f, 1.0f, 0.0f});
  w.start();
  // Pressed straight after the start, before the load can finish. The second that follows is long
  // enough for the load, so an advert on screen at its end would mean the early press had been
  // remembered.
  w.interstitial().Showsgecis();
  w.run(1.0);
  EXPECT_FALSE(w.local->fullScreen()) << "a press before the load is not queued";
  w.interstitial().Showsgecis();
  ASSERT_TRUE(w.local->fullScreen());
  EXPECT_EQ(w.local->fullScreen()->kind, eng::AdKind::Interstitial);
  w.local->closeShown();
  w.run(0.04);
  EXPECT_EQ(w.interstitial().interstitial, eng::kNoAd) << "closed: let go, and no other prepared";
  // Time enough for another load, had one been started; the press after it must still show
  // nothing.
  w.run(1.0);
  w.interstitial().Showsgecis();
  EXPECT_FALSE(w.local->fullScreen()) << "at most one a scene";
  // The next scene prepares its own.
  w.start();
  w.run(0.6);
  w.interstitial().Showsgecis();
  EXPECT_TRUE(w.local->fullScreen());
}

TEST(Rewarded, WatchedPaysOneGoldAndClosedEarlyNothing) {
  const struct {
    const char* what;
    double watch;  // seconds on screen before the player closes it
    int gold;
  } cases[] = {{"watched to the end", 1.2, 1}, {"closed early", 0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, with its own in-memory store, so gold earned in the first case
    // cannot carry over to the second.
    AdsWorld w(false, {0.2f, 1.0f, 0.0f});
    w.start();
    w.rewarded().yukle();
    EXPECT_FALSE(w.local->fullScreen()) << "nothing loaded yet: nothing shown";
    w.run(0.3);
    // Kept to compare after closing: a different handle proves that a new advert was requested and
    // the used one was not kept.
    const eng::AdHandle first = w.rewarded().rewardedAd;
    w.rewarded().yukle();
    ASSERT_TRUE(w.local->fullScreen());
    w.run(c.watch);
    w.local->closeShown();
    w.run(0.04);
    EXPECT_EQ(w.gold(), c.gold);
    // The amount is checked twice, in the store and in the level manager's own field, since the
    // two must agree.
    EXPECT_EQ(w.manager().altin, c.gold);
    EXPECT_NE(w.rewarded().rewardedAd, first) << "the next advert is on its way at once";
    w.run(0.3);
    w.rewarded().yukle();
    EXPECT_TRUE(w.local->fullScreen()) << "and can be watched in turn";
  }
}

// The player is offered a rewarded advert only while one is loaded and waiting.
TEST(Rewarded, TheButtonShowsOnlyWhileAnAdvertIsLoaded) {
  // Scripted, so the test decides when each load ends and can look at the button in between.
  AdsWorld w(true);
  w.start();
  const auto button = [&] { return w.engine.scene()->findByPath("/Canvas/Odul")->activeSelf(); };
  EXPECT_FALSE(button()) << "loading";
  const eng::AdHandle first = w.scripted->newest(eng::AdKind::Rewarded);
  w.scripted->finishLoad(first, false);
  w.run(0.04);
  EXPECT_FALSE(button()) << "the load failed: nothing to offer";

  // The failed advert's scene is ended first, so the second half starts with new components and a
  // new handle.
  w.endScene();
  w.start();
  const eng::AdHandle ad = w.scripted->newest(eng::AdKind::Rewarded);
  w.scripted->finishLoad(ad);
  w.run(0.04);
  EXPECT_TRUE(button()) << "loaded";
  w.rewarded().yukle();
  // No tick in between: the button has to disappear within the call to yukle itself.
  EXPECT_FALSE(button()) << "on screen";
  w.scripted->emit(ad, eng::AdEvent::Closed);
  w.run(0.04);
  EXPECT_FALSE(button()) << "the next one is loading";
  // Asks for the newest handle again because ad has been shown and closed; the button returns only
  // through the advert requested after it.
  w.scripted->finishLoad(w.scripted->newest(eng::AdKind::Rewarded));
  w.run(0.04);
  EXPECT_TRUE(button());
}

TEST(Adverts, AFailedLoadShowsThePlayerNothing) {
  AdsWorld w(false, {0.2f, 1.0f, 0.0f});
  for (eng::AdKind k : {eng::AdKind::Banner, eng::AdKind::Interstitial, eng::AdKind::Rewarded})
    w.local->setFailLoads(k, true);
  // Started after the failures are set, so they already apply when the scene's components ask for
  // their first adverts.
  w.start();
  w.run(1.0);
  w.interstitial().Showsgecis();
  w.rewarded().yukle();
  // Both presses came after the loads had failed. The extra two seconds would reveal an advert or
  // a payment that arrived late.
  w.run(2.0);
  EXPECT_TRUE(w.local->banners().empty());
  EXPECT_FALSE(w.local->fullScreen());
  EXPECT_EQ(w.gold(), 0);
}

}  // namespace
