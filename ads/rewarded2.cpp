/*
 * Keeps one rewarded advert in preparation and settles each one that was shown. Loading creates an
 * advert and subscribes to its events, the loaded event turns the button on, and yukle enters the
 * advert in shown_ before showing it. Reward and close events then look their advert up in shown_
 * by handle, and the close of the current advert starts the next load.
 */
#include "ads/rewarded2.h"

#include <algorithm>

#include "ads/AdvertService.h"
#include "engine/Engine.h"
#include "engine/ads/AdUnits.h"
#include "flow/test.h"

void rewarded2::onCreate() { odullureklamload(); }

void rewarded2::odullureklamload() {
  eng::AdService* service = ads::serviceFor(*this);
  if (!service) return;
  // An advert that was never shown has nothing left to report: let it go. A shown one stays
  // until the component ends (see shown_).
  if (rewardedAd != eng::kNoAd && !shown(rewardedAd)) service->destroy(rewardedAd);
  rewardedAd = service->create(eng::AdKind::Rewarded, eng::adUnitsOf(scene()).rewarded);
  const eng::AdHandle ad = rewardedAd;
  // The handle is captured by value, so an event is judged by the advert it came from even after
  // rewardedAd has moved on. Both subscriptions come before load(), so an advert that loads at
  // once still reports it.
  service->subscribe(ad, eng::AdEvent::Closed, this, [this, ad] { closeOf(ad); });
  service->subscribe(ad, eng::AdEvent::Loaded, this, [this, ad] { loadedOf(ad); });
  offer(false);
  service->load(ad);
}

void rewarded2::loadedOf(eng::AdHandle ad) { offer(ad == rewardedAd && !shown(ad)); }

void rewarded2::offer(bool on) {
  if (buton && buton->activeSelf() != on) buton->setActive(on);
}

void rewarded2::yukle() {
  eng::AdService* service = ads::serviceFor(*this);
  if (!service || rewardedAd == eng::kNoAd || shown(rewardedAd) || !service->isLoaded(rewardedAd)) return;
  const eng::AdHandle ad = rewardedAd;
  // Entered before show(), so a reward or close raised during that call already finds its record.
  shown_.push_back(Shown{ad});
  service->subscribe(ad, eng::AdEvent::RewardEarned, this, [this, ad] { rewardOf(ad); });
  service->show(ad);
  offer(false);
  engine().log().event("advert", "rewarded shown");
}

void rewarded2::rewardOf(eng::AdHandle ad) {
  // However often the service reports it, and whether before or after the close, an advert
  // watched pays once.
  Shown* s = shown(ad);
  if (!s || s->paid) return;
  // Set before paying, so a report arriving during the payout is turned away.
  s->paid = true;
  HandleUserEarnedReward();
}

void rewarded2::closeOf(eng::AdHandle ad) {
  Shown* s = shown(ad);
  if (!s || s->closed) return;  // a close of an advert never shown, or a second one
  s->closed = true;
  // A close of an earlier advert is marked but leaves the one now in preparation alone.
  if (ad == rewardedAd) HandleRewardedAdClosed();
}

void rewarded2::HandleUserEarnedReward() {
  if (testgold) testgold->RewardedWinn();
  else engine().log().warn(gameObject().path() + ": a rewarded advert was watched but there is no testgold to pay");
}

void rewarded2::HandleRewardedAdClosed() { odullureklamload(); }

// The pointer goes into shown_, so it holds only until the next push_back or clear.
rewarded2::Shown* rewarded2::shown(eng::AdHandle ad) {
  auto it = std::find_if(shown_.begin(), shown_.end(), [ad](const Shown& s) { return s.ad == ad; });
  return it == shown_.end() ? nullptr : &*it;
}

void rewarded2::onDestroy() {
  if (rewardedAd == eng::kNoAd && shown_.empty()) return;
  eng::AdService* service = engine().service<eng::AdService>();
  if (!service) return;
  // A current advert that was shown is also in shown_, so the loop below destroys it; doing it
  // here too would destroy it twice.
  if (rewardedAd != eng::kNoAd && !shown(rewardedAd)) service->destroy(rewardedAd);
  for (const Shown& s : shown_) service->destroy(s.ad);
  rewardedAd = eng::kNoAd;
  shown_.clear();
}

void rewarded2::reflect(eng::TypeBuilder<rewarded2>& t) {
  t.field("testgold", &rewarded2::testgold);
  t.field("buton", &rewarded2::buton);
  t.op("odullureklamload", &rewarded2::odullureklamload)
      .op("yukle", &rewarded2::yukle)
      .op("HandleUserEarnedReward", &rewarded2::HandleUserEarnedReward)
      .op("HandleRewardedAdClosed", &rewarded2::HandleRewardedAdClosed);
}
