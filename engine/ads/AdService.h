#pragma once
// The advertising service: a banner at the bottom edge of the screen, full-screen interstitial
// adverts and rewarded adverts. The engine's AdService service is one provider of it (our
// build ships LocalAds).
//
// Every request is empty (no keywords, no targeting). A provider may learn of loads, closes
// and rewards on any thread; it posts them, and they reach the subscribed handlers only in
// pump(), which the engine runs once per tick in the frame pass: handlers always run on the
// main thread, during a tick, in the order the events happened.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Listeners.h"

namespace eng {

enum class AdKind : std::uint8_t { Banner, Interstitial, Rewarded };
enum class AdEvent : std::uint8_t {
  Initialised,  // the service is ready (for initialise(); no advert)
  Loaded,
  FailedToLoad,  // the advert stays unloaded; nothing retries
  RewardEarned,  // a rewarded advert has been watched long enough
  Closed,        // a shown full-screen advert was closed, reward or not
};
// An advert; 0 is none. Handles are never reused.
using AdHandle = std::uint32_t;
constexpr AdHandle kNoAd = 0;

const char* toString(AdKind kind);

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service; `done` runs during a later tick. The game need not wait for it.
  void initialise(ListenerOwner owner, std::function<void()> done);
  // A banner is fixed to the bottom edge at the standard size.
  AdHandle create(AdKind kind, const std::string& unitId);
  void load(AdHandle ad);
  // False until a load has finished, after a failed load and once the advert has been shown.
  bool isLoaded(AdHandle ad) const;
  // A full-screen advert shows only when loaded; a banner shows as soon as it has loaded.
  void show(AdHandle ad);
  // Removes the advert; its subscriptions end.
  void destroy(AdHandle ad);

  // Runs `handler` on each `event` of `ad`. `owner` is the component the handler belongs to:
  // the subscription ends when it is destroyed or its scene ends, as every listener does (see
  // engine/Listeners.h). Null: until the advert is destroyed.
  void subscribe(AdHandle ad, AdEvent event, ListenerOwner owner, std::function<void()> handler);

  // The provider's own work for `realSeconds` of real time, then the events, delivered.
  void pump(float realSeconds);

 protected:
  virtual void startInitialise() = 0;
  virtual AdHandle createAdvert(AdKind kind, const std::string& unitId) = 0;
  virtual void loadAdvert(AdHandle ad) = 0;
  virtual bool advertLoaded(AdHandle ad) const = 0;
  virtual void showAdvert(AdHandle ad) = 0;
  virtual void destroyAdvert(AdHandle ad) = 0;
  virtual void update(float /*realSeconds*/) {}
  // Queues an event for the next pump(); safe from any thread.
  void post(AdHandle ad, AdEvent event);

 private:
  struct Subscription {
    std::uint64_t id;
    AdHandle ad;
    AdEvent event;
    ListenerOwner owner;
    std::function<void()> handler;
  };
  struct Posted {
    AdHandle ad;
    AdEvent event;
  };
  void deliver(const Posted& e);

  std::mutex queueMutex_;
  std::vector<Posted> queue_;
  std::vector<Subscription> subscriptions_;
  std::uint64_t nextSubscription_ = 1;
};

}  // namespace eng
