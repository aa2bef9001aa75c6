/*
 * Turns a level's navigation JSON into settings and fingerprints the build values. Reading starts
 * from the defaults and overwrites a field only once its value has passed the range check, so a
 * bad key costs a warning and leaves the others alone. Float keys are driven by one table, which
 * also words the warnings.
 */
#include "engine/nav/NavSettings.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/nav/Hash.h"

namespace eng {

// NavWorld mixes this into the key of a cached mesh, so a changed build value looks up a different
// mesh. The result depends on the order eachValue visits the fields.
std::uint64_t NavBuildSettings::hash() const {
  Fnv1a h;
  eachValue(*this, [&h](const auto& v) { h.add(v); });
  return h.value();
}

namespace {

struct FloatKey {
  const char* name;
  float NavBuildSettings::*member;
  float min;  // smallest allowed value
  float max;  // largest allowed value
  // True keeps min itself out: a cellSize of 0 is refused, while an agentRadius of 0 is accepted.
  bool minExclusive;
};

constexpr FloatKey kFloatKeys[] = {
    {"cellSize", &NavBuildSettings::cellSize, 0.0f, 10.0f, true},
    {"cellHeight", &NavBuildSettings::cellHeight, 0.0f, 10.0f, true},
    {"agentRadius", &NavBuildSettings::agentRadius, 0.0f, 50.0f, false},
    {"agentHeight", &NavBuildSettings::agentHeight, 0.0f, 100.0f, true},
    {"agentClimb", &NavBuildSettings::agentClimb, 0.0f, 100.0f, false},
    {"agentSlope", &NavBuildSettings::agentSlope, 0.0f, 89.0f, false},
    {"regionMinSize", &NavBuildSettings::regionMinSize, 0.0f, 1000.0f, false},
    {"regionMergeSize", &NavBuildSettings::regionMergeSize, 0.0f, 1000.0f, false},
    {"edgeMaxLength", &NavBuildSettings::edgeMaxLength, 0.0f, 1000.0f, false},
    {"edgeMaxError", &NavBuildSettings::edgeMaxError, 0.1f, 100.0f, false},
    {"detailSampleDistance", &NavBuildSettings::detailSampleDistance, 0.0f, 1000.0f, false},
    {"detailSampleMaxError", &NavBuildSettings::detailSampleMaxError, 0.0f, 100.0f, false},
};

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string describe(const FloatKey& k) {
  return std::string(k.minExclusive ? "a number above " : "a number from ") + number(k.min) + " to " + number(k.max);
}

}  // namespace

NavSettings readNavSettings(const nlohmann::json& j, Log& log) {
  NavSettings s;
  // NavWorld passes null when the level has no navigation entry, so that case stays silent.
  if (j.is_null()) return s;
  if (!j.is_object()) {
    log.warn("navigation settings: expected an object; using the defaults");
    return s;
  }
  for (const auto& [key, value] : j.items()) {
    if (key == "maxAgents") {
      // Compared as long long, before narrowing to int, so a value beyond int's range cannot wrap
      // into the allowed one. A number written as 64.0 is not an integer here and is refused.
      if (value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 4096)
        s.maxAgents = value.get<int>();
      else
        log.warn("navigation settings: \"maxAgents\" should be an integer from 1 to 4096; keeping " +
                 std::to_string(s.maxAgents));
      continue;
    }
    const FloatKey* k = nullptr;
    for (const FloatKey& f : kFloatKeys)
      if (key == f.name) k = &f;
    if (!k) {
      log.warn("navigation settings: unknown key \"" + key + "\" ignored");
      continue;
    }
    float& field = s.build.*(k->member);
    // Anything but a number becomes NAN, which isfinite rejects, so a wrong type and a value out
    // of range share one warning.
    const float v = value.is_number() ? value.get<float>() : NAN;
    const bool ok = std::isfinite(v) && (k->minExclusive ? v > k->min : v >= k->min) && v <= k->max;
    if (ok) field = v;
    else log.warn("navigation settings: \"" + key + "\" should be " + describe(*k) + "; keeping " + number(field));
  }
  return s;
}

}  // namespace eng
