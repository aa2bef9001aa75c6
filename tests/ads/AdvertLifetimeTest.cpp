// The advert components' handles and events whatever order the provider, the player and the
// scene's end take: each advert is let go exactly once and never used after, a watched advert
// pays once, and events reach the game only inside a tick on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "ads/Bannerreklam.h"
#include "ads/GecisManager.h"
#include "ads/rewarded2.h"
#include "tests/ads/AdsWorld.h"

namespace {

using adstest::AdsWorld;
using eng::AdEvent;
using eng::AdKind;

// Call it after endScene(): an advert still held has `destroys` 0 and would fail. The message's
// front() is evaluated only when the check fails, so not on an empty list.
void expectEachLetGoOnce(const adstest::ScriptedAds& ads) {
  EXPECT_TRUE(ads.misuse.empty()) << ads.misuse.front();
  for (const auto& [ad, a] : ads.adverts) EXPECT_EQ(a.destroys, 1) << "advert " << ad;
}

// Each case gets its own world, and two ticks follow every step so that its events are delivered
// before the next step. The scene's end comes last in each case and must release whatever the
// steps left, without releasing anything twice.
TEST(AdvertLifetime, InterstitialAndBannerAreLetGoOnceInEveryOrder) {
  enum Step { Close, Dstry, Dsrty, Show };
  const struct {
    const char* what;
    std::vector<Step> steps;  // then the scene ends
  } cases[] = {
      {"scene end alone", {}},
      {"shown, closed", {Show, Close}},
      {"closed, then Dstry", {Show, Close, Dstry}},
      {"Dstry, then the close arrives", {Show, Dstry, Close}},
      {"Dstry twice", {Dstry, Dstry}},
      {"Dstry, then a show is asked", {Dstry, Show}},
      {"banner destroyed twice", {Dsrty, Dsrty}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AdsWorld w(true);
    const eng::AdHandle gecis = w.startWithLoaded(AdKind::Interstitial);
    auto& ads = *w.scripted;
    // With the 0.04 s from startWithLoaded this is 0.30 s after creation, past the banner's 0.28
    // s.
    w.run(0.26);  // the banner has been shown too
    for (Step s : c.steps) {
      if (s == Show) w.interstitial().Showsgecis();
      // emit() posts without checking the advert, so a close can still arrive for one that Dstry
      // has already destroyed.
      if (s == Close) ads.emit(gecis, AdEvent::Closed);
      if (s == Dstry) w.interstitial().Dstry();
      if (s == Dsrty) w.banner().Dsrty();
      w.run(0.04);
    }
    w.endScene();
    EXPECT_EQ(ads.made(AdKind::Interstitial), 1) << "one a scene, never a second";
    expectEachLetGoOnce(ads);
  }
}

TEST(AdvertLifetime, AWatchedAdvertPaysOnceHoweverItsEventsArrive) {
  const struct {
    const char* what;
    std::vector<AdEvent> events;
    int gold;
  } cases[] = {
      {"reward, then close", {AdEvent::RewardEarned, AdEvent::Closed}, 1},
      {"close, then a late reward", {AdEvent::Closed, AdEvent::RewardEarned}, 1},
      {"the reward told twice", {AdEvent::RewardEarned, AdEvent::RewardEarned, AdEvent::Closed}, 1},
      {"closed twice, no reward", {AdEvent::Closed, AdEvent::Closed}, 0},
      {"reward, close, reward again", {AdEvent::RewardEarned, AdEvent::Closed, AdEvent::RewardEarned}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AdsWorld w(true);
    const eng::AdHandle ad = w.startWithLoaded(AdKind::Rewarded);
    auto& ads = *w.scripted;
    w.rewarded().yukle();
    // All events are queued before the next tick, so a late reward follows its close with no pause
    // between them.
    for (AdEvent e : c.events) ads.emit(ad, e);
    w.run(0.04);
    EXPECT_EQ(w.gold(), c.gold);
    // One advert comes from the scene's start and one from the first close. In the case closed
    // twice, answering the second close as well would make 3.
    EXPECT_EQ(ads.made(AdKind::Rewarded), 2) << "one close prepares one next advert";
    // A reward for an advert never shown pays nothing.
    ads.emit(ads.newest(AdKind::Rewarded), AdEvent::RewardEarned);
    w.run(0.04);
    EXPECT_EQ(w.gold(), c.gold);
    w.endScene();
    expectEachLetGoOnce(ads);
  }
}

TEST(AdvertLifetime, EventsFromAnotherThreadReachTheGameInsideATickOnTheMainThread) {
  AdsWorld w(true);
  const eng::AdHandle ad = w.startWithLoaded(AdKind::Rewarded);
  auto& ads = *w.scripted;
  w.rewarded().yukle();
  const std::thread::id main = std::this_thread::get_id();
  bool inTick = false, onMain = false;
  // An extra listener beside the game's own; it only records where delivery happens.
  ads.subscribe(ad, AdEvent::RewardEarned, nullptr, [&] {
    inTick = w.engine.inTick();
    onMain = std::this_thread::get_id() == main;
  });
  std::thread network([&] {
    ads.emit(ad, AdEvent::RewardEarned);
    ads.emit(ad, AdEvent::Closed);
  });
  // After the join both events have certainly been posted, so gold still at 0 shows that they wait
  // for a tick, not that the thread was slow.
  network.join();
  EXPECT_EQ(w.gold(), 0) << "nothing happens outside a tick";
  // Exactly one tick: the reward must be paid in the first one after posting.
  w.run(0.02);
  EXPECT_EQ(w.gold(), 1);
  EXPECT_TRUE(inTick);
  EXPECT_TRUE(onMain);
}

}  // namespace
