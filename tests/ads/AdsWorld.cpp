/*
 * Builds a small scene with the advert components over a chosen provider, and gives tests control
 * of time and advert events. AdsWorld registers the component types and installs the services
 * first; start then loads the scene and run advances it in fixed ticks. ScriptedAds keeps a record
 * for each handle, even after destruction, so that wrong use is noted in misuse instead of
 * crashing. Its loads end only through finishLoad.
 */
#include "tests/ads/AdsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ads/AdsRegistration.h"
#include "ads/Bannerreklam.h"
#include "ads/GecisManager.h"
#include "ads/rewarded2.h"
#include "dialog/DialogRegistration.h"
#include "engine/LevelLoader.h"
#include "engine/ads/AdsRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/ui/Ui.h"
#include "flow/FlowRegistration.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"

namespace adstest {

void ScriptedAds::finishLoad(eng::AdHandle ad, bool ok) {
  if (Advert* a = use(ad, "finish the load of")) {
    // The state changes at once, but the components hear of it only when the posted event is
    // delivered, so tests run a few ticks afterwards.
    a->loaded = ok;
    post(ad, ok ? eng::AdEvent::Loaded : eng::AdEvent::FailedToLoad);
  }
}

eng::AdHandle ScriptedAds::newest(eng::AdKind kind) const {
  eng::AdHandle found = eng::kNoAd;
  for (const auto& [ad, a] : adverts)
    if (a.kind == kind) found = ad;
  return found;
}

int ScriptedAds::made(eng::AdKind kind) const {
  int n = 0;
  for (const auto& [ad, a] : adverts) n += a.kind == kind;
  return n;
}

eng::AdHandle ScriptedAds::createAdvert(eng::AdKind kind, const std::string&) {
  adverts[next_] = Advert{kind};
  return next_++;
}

ScriptedAds::Advert* ScriptedAds::use(eng::AdHandle ad, const char* what) {
  auto it = adverts.find(ad);
  if (it == adverts.end()) {
    misuse.push_back(std::string(what) + " unknown advert " + std::to_string(ad));
    return nullptr;
  }
  if (it->second.destroyed) {
    misuse.push_back(std::string(what) + " advert " + std::to_string(ad) + " after its destruction");
    return nullptr;
  }
  return &it->second;
}

// Only checks the handle; the advert stays unloaded until the test calls finishLoad.
void ScriptedAds::loadAdvert(eng::AdHandle ad) { use(ad, "load"); }

bool ScriptedAds::advertLoaded(eng::AdHandle ad) const {
  auto it = adverts.find(ad);
  if (it == adverts.end() || it->second.destroyed) {
    // The query is const in the interface, yet misuse still has to be noted, hence the cast.
    const_cast<ScriptedAds*>(this)->misuse.push_back("ask about advert " + std::to_string(ad) + " after its end");
    return false;
  }
  // An advert that has been shown no longer counts as loaded, so it cannot be offered twice.
  return it->second.loaded && !it->second.shown;
}

void ScriptedAds::showAdvert(eng::AdHandle ad) {
  if (Advert* a = use(ad, "show")) a->shown = true;
}

void ScriptedAds::destroyAdvert(eng::AdHandle ad) {
  auto it = adverts.find(ad);
  if (it == adverts.end()) return misuse.push_back("destroy unknown advert " + std::to_string(ad));
  // The record stays in the map, so a second destruction is counted and reported.
  if (++it->second.destroys > 1) misuse.push_back("destroy advert " + std::to_string(ad) + " twice");
  it->second.destroyed = true;
}

namespace {
// The paths in the fields, such as /Oyun and /Canvas/Odul, must match the object names here, as
// must the paths in the accessors below.
const char* kScene = R"({ "name": "Reklamlar", "objects": [
  { "name": "Canvas", "components": [ { "type": "UiRoot" } ], "children": [
    { "name": "Gold", "components": [ { "type": "Rect" }, { "type": "Label", "text": "-" } ] },
    { "name": "Odul", "components": [ { "type": "Rect" }, { "type": "Button" } ] } ] },
  { "name": "Oyun", "components": [ { "type": "test", "Gold": "/Canvas/Gold" } ] },
  { "name": "Reklam", "components": [ { "type": "Bannerreklam" }, { "type": "GecisManager" },
                                      { "type": "rewarded2", "testgold": "/Oyun", "buton": "/Canvas/Odul" } ] }
] })";
}  // namespace

AdsWorld::AdsWorld(bool useScripted, eng::LocalAdsConfig config) {
  eng::ui::registerUi(engine);
  eng::registerAudio(engine);
  eng::registerAds(engine);
  flow::registerFlow(engine);
  dialog::registerDialog(engine);
  ads::registerAds(engine);
  engine.setService<eng::Prefs>(&prefs);
  if (useScripted) {
    scripted = std::make_unique<ScriptedAds>();
    engine.setService<eng::AdService>(scripted.get());
  } else {
    local = std::make_unique<eng::LocalAds>(engine.log(), config);
    engine.setService<eng::AdService>(local.get());
  }
}

AdsWorld::~AdsWorld() {
  // The scene's components let go of their adverts while the provider is still there.
  endScene();
  engine.setService<eng::AdService>(nullptr);
  engine.setService<eng::Prefs>(nullptr);
}

void AdsWorld::start() {
  eng::LoadResult r = eng::LevelLoader(engine).loadText(kScene, "ads.json", 1);
  ASSERT_TRUE(r) << r.error.message();
  engine.setScene(std::move(r.scene));
  // One tick, so the components are created before the test goes on.
  engine.tick(0.02f);
}

eng::AdHandle AdsWorld::startWithLoaded(eng::AdKind kind) {
  start();
  const eng::AdHandle ad = scripted->newest(kind);
  scripted->finishLoad(ad);
  // Two ticks, to let the Loaded event arrive.
  run(0.04);
  return ad;
}

void AdsWorld::run(double seconds) {
  // Rounded, not cut off: 0.24 / 0.02 may come out just under 12 and would otherwise lose a tick.
  for (long i = 0, n = std::lround(seconds / 0.02); i < n; ++i) engine.tick(0.02f);
}

void AdsWorld::endScene() {
  if (!engine.scene()) return;
  // Replacing the scene and ticking once lets the old components go while the services are still
  // set.
  engine.setScene(engine.makeScene("empty"));
  engine.tick(0.02f);
}

// These accessors dereference what they find, so they are valid only between start and endScene.
Bannerreklam& AdsWorld::banner() const { return *engine.scene()->findByPath("/Reklam")->component<Bannerreklam>(); }
GecisManager& AdsWorld::interstitial() const {
  return *engine.scene()->findByPath("/Reklam")->component<GecisManager>();
}
rewarded2& AdsWorld::rewarded() const { return *engine.scene()->findByPath("/Reklam")->component<rewarded2>(); }
test& AdsWorld::manager() const { return *engine.scene()->findByPath("/Oyun")->component<test>(); }
int AdsWorld::gold() const { return prefs.getInt(keys::Gold); }

}  // namespace adstest
