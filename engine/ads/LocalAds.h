#pragma once
// The advertising provider our build ships: no network, no vendor. A load completes after a
// while; a shown advert is a stand-in that the front end draws as a panel (banners as a strip
// at the bottom edge) with a close button. Headless runs close it after a set time, or when a
// test says so. Tests can also make loads fail.
//
// A rewarded advert earns its reward once it has been shown for rewardAfterSeconds; closed
// sooner, it earns nothing.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"

namespace eng {

class Log;

struct LocalAdsConfig {
  float loadSeconds = 1.0f;         // from load() to loaded (or failed)
  float rewardAfterSeconds = 5.0f;  // shown this long, a rewarded advert pays
  float closeAfterSeconds = 6.0f;   // a shown advert closes itself; 0 or less: only closeShown() closes it
};

// What the front end draws for an advert on screen.
struct StandInAdvert {
  AdHandle ad = kNoAd;
  AdKind kind = AdKind::Banner;
  std::string unitId;
  float shownSeconds = 0.0f;
  bool rewardEarned = false;
};

class LocalAds final : public AdService {
 public:
  explicit LocalAds(Log& log, LocalAdsConfig config = {}) : log_(log), config_(config) {}

  const LocalAdsConfig& config() const { return config_; }
  // Loads of that kind started from now on fail.
  void setFailLoads(AdKind kind, bool fail);
  // The stand-in's close button: closes the full-screen advert now.
  void closeShown();

  // The interstitial or rewarded advert on screen, if any.
  std::optional<StandInAdvert> fullScreen() const;
  // Banners on screen, in the order they were created.
  std::vector<StandInAdvert> banners() const;

 protected:
  void startInitialise() override;
  AdHandle createAdvert(AdKind kind, const std::string& unitId) override;
  void loadAdvert(AdHandle ad) override;
  bool advertLoaded(AdHandle ad) const override;
  void showAdvert(AdHandle ad) override;
  void destroyAdvert(AdHandle ad) override;
  void update(float realSeconds) override;

 private:
  enum class State { Created, Loading, Loaded, Failed, Showing, Done };
  struct Advert {
    AdKind kind;
    std::string unitId;
    State state = State::Created;
    float timer = 0.0f;
    bool failing = false;         // the load under way will fail
    bool showWhenLoaded = false;  // a banner asked to show before it had loaded
    bool rewardEarned = false;
  };
  Advert* find(AdHandle ad, const char* what);
  void close(AdHandle ad, Advert& a);
  StandInAdvert standIn(AdHandle ad, const Advert& a) const;

  Log& log_;
  LocalAdsConfig config_;
  std::map<AdHandle, Advert> adverts_;
  std::set<AdKind> failing_;
  AdHandle next_ = 1;
  AdHandle shown_ = kNoAd;  // the full-screen advert on screen
};

}  // namespace eng
