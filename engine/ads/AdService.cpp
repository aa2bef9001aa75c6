/*
 * Requests for adverts go straight to the provider's virtual methods, and results come back as
 * events. post() queues an event under a mutex; pump() lets the provider work, takes the queue and
 * hands the events in order to the subscriptions that match advert and kind. The mutex guards the
 * queue alone, so subscribe(), destroy() and pump() must share one thread.
 */
#include "engine/ads/AdService.h"

#include <algorithm>

namespace eng {

const char* toString(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "?";
}

void AdService::initialise(ListenerOwner owner, std::function<void()> done) {
  // Readiness belongs to no advert, so it is filed under kNoAd. Without a callback the service
  // starts all the same.
  if (done) subscribe(kNoAd, AdEvent::Initialised, std::move(owner), std::move(done));
  startInitialise();
}

AdHandle AdService::create(AdKind kind, const std::string& unitId) { return createAdvert(kind, unitId); }
void AdService::load(AdHandle ad) { loadAdvert(ad); }
bool AdService::isLoaded(AdHandle ad) const { return advertLoaded(ad); }
void AdService::show(AdHandle ad) { showAdvert(ad); }

void AdService::destroy(AdHandle ad) {
  // kNoAd must stop here: the subscriptions waiting for readiness carry it and would be erased.
  if (ad == kNoAd) return;
  std::erase_if(subscriptions_, [ad](const Subscription& s) { return s.ad == ad; });
  destroyAdvert(ad);
}

void AdService::subscribe(AdHandle ad, AdEvent event, ListenerOwner owner, std::function<void()> handler) {
  if (!handler) return;
  subscriptions_.push_back(Subscription{nextSubscription_++, ad, event, std::move(owner), std::move(handler)});
}

void AdService::post(AdHandle ad, AdEvent event) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(Posted{ad, event});
}

void AdService::deliver(const Posted& e) {
  // Handlers may subscribe, destroy adverts or end their own component: each is looked up
  // again right before it runs.
  std::vector<std::uint64_t> due;
  // Ids stay valid when a handler changes the list. A handler subscribed during delivery is not
  // among them and waits for the next such event.
  for (const Subscription& s : subscriptions_)
    if (s.ad == e.ad && s.event == e.event) due.push_back(s.id);
  for (std::uint64_t id : due) {
    auto it =
        std::find_if(subscriptions_.begin(), subscriptions_.end(), [id](const Subscription& s) { return s.id == id; });
    if (it == subscriptions_.end() || !it->owner.live()) continue;
    const std::function<void()> handler = it->handler;  // the handler may erase its subscription
    handler();
  }
}

void AdService::pump(float realSeconds) {
  update(realSeconds);
  std::vector<Posted> events;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Events posted by update() go out in this pump; those posted by handlers wait for the next
    // one, and no handler runs under the lock.
    events.swap(queue_);
  }
  for (const Posted& e : events) {
    deliver(e);
    // Readiness is told once to each who asked.
    if (e.event == AdEvent::Initialised)
      std::erase_if(subscriptions_,
                    [](const Subscription& s) { return s.ad == kNoAd && s.event == AdEvent::Initialised; });
  }
  std::erase_if(subscriptions_, [](const Subscription& s) { return !s.owner.live(); });
}

}  // namespace eng
