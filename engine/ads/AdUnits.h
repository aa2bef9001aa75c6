#pragma once
// The advert unit identifiers, one per advert kind: account settings supplied with the build.
// The built-in defaults live in AdUnits.cpp, nowhere else; a level may override them in its
// settings:  "settings": { "ads": { "banner": "...", "interstitial": "...", "rewarded": "..." } }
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
  // The "ads" object of a level's settings over the defaults. An entry that is not a non-empty
  // text, or a key that names no advert kind, is warned about and left at its default.
  static AdUnits fromSettings(const nlohmann::json& settings, Log& log);
};

// The unit identifiers for the scene's adverts.
AdUnits adUnitsOf(const Scene& scene);

}  // namespace eng
