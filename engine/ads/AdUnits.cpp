/*
 * Supplies the advert unit identifiers, from built-in tables or from a scene's settings laid over
 * them. adUnitsOf() picks by build type: with NDEBUG defined the settings count, otherwise the
 * test units are returned and the settings are not read.
 */
#include "engine/ads/AdUnits.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

const std::string& AdUnits::of(AdKind kind) const {
  switch (kind) {
    case AdKind::Banner: return banner;
    case AdKind::Interstitial: return interstitial;
    case AdKind::Rewarded: return rewarded;
  }
  // Reached only by a value outside the three enumerators.
  return banner;
}

const AdUnits& AdUnits::defaults() {
  // Our local provider's units: one account part, one unit part per kind.
  static const AdUnits units{"local.warrior/banner-1", "local.warrior/interstitial-1", "local.warrior/rewarded-1"};
  return units;
}

const AdUnits& AdUnits::testUnits() {
  static const AdUnits units{"local.test/banner", "local.test/interstitial", "local.test/rewarded"};
  return units;
}

AdUnits AdUnits::fromSettings(const nlohmann::json& settings, Log& log) {
  AdUnits units = defaults();
  // find() runs only on an object; the next line repeats the test, so `ads` is not dereferenced
  // for any other type.
  const auto ads = settings.is_object() ? settings.find("ads") : settings.end();
  if (!settings.is_object() || ads == settings.end()) return units;
  if (!ads->is_object()) {
    log.warn("settings /ads: expected an object of advert unit identifiers; the built-in ones are used");
    return units;
  }
  // Each entry stands alone: { "banner": "", "rewarded": "x" } warns and keeps the built-in
  // banner, yet still takes "x" for rewarded.
  for (auto it = ads->begin(); it != ads->end(); ++it) {
    std::string* slot = it.key() == "banner"         ? &units.banner
                        : it.key() == "interstitial" ? &units.interstitial
                        : it.key() == "rewarded"     ? &units.rewarded
                                                     : nullptr;
    if (!slot) {
      log.warn("settings /ads/" + it.key() + ": expected one of banner, interstitial, rewarded; left out");
    } else if (!it->is_string() || it->get<std::string>().empty()) {
      log.warn("settings /ads/" + it.key() + ": expected a unit identifier; the built-in one is used");
    } else {
      *slot = it->get<std::string>();
    }
  }
  return units;
}

AdUnits adUnitsFor(const Scene& scene, bool testing) {
  return testing ? AdUnits::testUnits() : AdUnits::fromSettings(scene.settings(), scene.log());
}

AdUnits adUnitsOf(const Scene& scene) {
#ifdef NDEBUG
  return adUnitsFor(scene, false);
#else
  return adUnitsFor(scene, true);
#endif
}

}  // namespace eng
