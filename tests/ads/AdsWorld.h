#pragma once
// A scene for the advert components: the level manager with its gold label, the banner, the
// interstitial and the rewarded advert, over either our local provider or a scripted one that
// says exactly which events arrive, and when.
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/ads/AdService.h"
#include "engine/ads/LocalAds.h"
#include "engine/prefs/Prefs.h"

class Bannerreklam;
class GecisManager;
class rewarded2;
class test;

namespace adstest {

// A provider whose loads finish, and whose events come, only when the test says. It keeps
// every handle it ever made and notes any use of one after it was destroyed.
class ScriptedAds final : public eng::AdService {
 public:
  struct Advert {
    eng::AdKind kind;
    bool loaded = false, shown = false, destroyed = false;
    int destroys = 0;
  };
  std::map<eng::AdHandle, Advert> adverts;
  std::vector<std::string> misuse;  // "show 3 after destroy", "destroy 3 twice", ...

  // Loaded (or failed) now; the event arrives with the next pump.
  void finishLoad(eng::AdHandle ad, bool ok = true);
  void emit(eng::AdHandle ad, eng::AdEvent event) { post(ad, event); }
  // The newest advert of a kind, or none.
  eng::AdHandle newest(eng::AdKind kind) const;
  int made(eng::AdKind kind) const;

 protected:
  void startInitialise() override { post(eng::kNoAd, eng::AdEvent::Initialised); }
  eng::AdHandle createAdvert(eng::AdKind kind, const std::string&) override;
  void loadAdvert(eng::AdHandle ad) override;
  bool advertLoaded(eng::AdHandle ad) const override;
  void showAdvert(eng::AdHandle ad) override;
  void destroyAdvert(eng::AdHandle ad) override;

 private:
  Advert* use(eng::AdHandle ad, const char* what);
  eng::AdHandle next_ = 1;
};

class AdsWorld {
 public:
  // With `scripted` the scripted provider, otherwise LocalAds with these settings.
  explicit AdsWorld(bool scripted, eng::LocalAdsConfig local = {0.1f, 1.0f, 0.0f});
  ~AdsWorld();

  eng::Engine engine;
  eng::Prefs prefs = eng::Prefs::inMemory();
  std::unique_ptr<eng::LocalAds> local;
  std::unique_ptr<ScriptedAds> scripted;

  // Starts a new scene holding the three components.
  void start();
  // With the scripted provider: starts a scene and lets its newest advert of `kind` load.
  eng::AdHandle startWithLoaded(eng::AdKind kind);
  // Fixed ticks of 0.02 s.
  void run(double seconds);
  void endScene();

  Bannerreklam& banner() const;
  GecisManager& interstitial() const;
  rewarded2& rewarded() const;
  test& manager() const;
  int gold() const;
};

}  // namespace adstest
