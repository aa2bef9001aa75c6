#pragma once
// The advert unit identifiers, one per advert kind: account settings supplied with the build.
// The built-in defaults live in AdUnits.cpp, nowhere else; a level may override them in its
// settings:  "settings": { "ads": { "banner": "...", "interstitial": "...", "rewarded": "..." } }
// Debug builds never ask for the account's own units: they use the provider's test units.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/ads/AdService.h"

namespace eng {

class Log;
class Scene;

struct AdUnits {
  std::string banner;
  std::string interstitial;
  std::string rewarded;

  const std::string& of(AdKind kind) const;
  static const AdUnits& defaults();
  // The provider's units for testing, which never count as the account's impressions.
  static const AdUnits& testUnits();
  // The "ads" object of a level's settings over the defaults. An entry that is not a non-empty
  // text, or a key that names no advert kind, is warned about and left at its default.
  static AdUnits fromSettings(const nlohmann::json& settings, Log& log);
};

// The unit identifiers for the scene's adverts: the test units when `testing`, otherwise the
// scene's settings over the defaults.
AdUnits adUnitsFor(const Scene& scene, bool testing);
// The same for this build (testing in a debug build).
AdUnits adUnitsOf(const Scene& scene);

}  // namespace eng
