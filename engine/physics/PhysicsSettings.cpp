/*
 * Holds the table of which layers meet and reads the level's physics settings from JSON. Reading
 * starts from the defaults and changes just what a well-formed entry names, so a mistake in one
 * part costs a warning and not the whole level. Layer pairs go through setLayersMeet, which keeps
 * the table symmetric.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"

namespace eng {

bool PhysicsSettings::layersMeet(int a, int b) const {
  // Also keeps the shift below 32, beyond which it would be undefined.
  if (!validLayer(a) || !validLayer(b)) return false;
  return (meets[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::setLayersMeet(int a, int b, bool meet) {
  if (!validLayer(a) || !validLayer(b)) return;
  auto set = [meet](std::uint32_t& row, int bit) {
    if (meet) row |= 1u << bit;
    else row &= ~(1u << bit);
  };
  set(meets[static_cast<std::size_t>(a)], b);
  set(meets[static_cast<std::size_t>(b)], a);
}

PhysicsSettings readPhysicsSettings(const nlohmann::json& settings, Log& log) {
  PhysicsSettings out;
  auto it = settings.find("physics");
  if (it == settings.end()) return out;
  const nlohmann::json& p = *it;
  if (!p.is_object()) {
    log.warn("physics settings: expected an object at /settings/physics; using the defaults");
    return out;
  }
  for (auto k = p.begin(); k != p.end(); ++k)
    if (k.key() != "gravity" && k.key() != "ignore")
      log.warn("physics settings: unknown key \"" + k.key() + "\" (known: gravity, ignore)");
  if (auto g = p.find("gravity"); g != p.end()) {
    bool ok = g->is_array() && g->size() == 3;
    // `ok` is tested before each element is touched, so a value that is no array, or has the wrong
    // length, is never indexed.
    for (std::size_t i = 0; ok && i < 3; ++i) ok = (*g)[i].is_number() && std::isfinite((*g)[i].get<double>());
    if (ok) out.gravity = Vec3((*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>());
    else log.warn("physics settings: expected three numbers at /settings/physics/gravity; using [0, -9.81, 0]");
  }
  if (auto ig = p.find("ignore"); ig != p.end()) {
    if (!ig->is_array()) {
      log.warn("physics settings: expected a list of layer pairs at /settings/physics/ignore");
      return out;
    }
    for (std::size_t i = 0; i < ig->size(); ++i) {
      const nlohmann::json& pair = (*ig)[i];
      // The order matters: get<int>() runs after the type checks, as it would throw on a string. A
      // number written as 3.0 is not an integer here, and its pair is skipped.
      const bool ok = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                      pair[1].is_number_integer() && validLayer(pair[0].get<int>()) && validLayer(pair[1].get<int>());
      if (!ok) {
        log.warn("physics settings: expected a pair of layers 0..31 at /settings/physics/ignore/" + std::to_string(i) +
                 "; skipped");
        continue;
      }
      out.setLayersMeet(pair[0].get<int>(), pair[1].get<int>(), false);
    }
  }
  return out;
}

}  // namespace eng
