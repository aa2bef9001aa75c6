/*
 * Gives components the preferences store and reads bounded counts from it. A missing store is
 * logged and comes back as null, so a caller tests the pointer before storedCount, which takes a
 * reference.
 */
#include "flow/Store.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"

namespace flow {

eng::Prefs* store(const eng::Component& asking) {
  eng::Prefs* prefs = asking.engine().service<eng::Prefs>();
  if (!prefs) asking.scene().log().warn("no preferences store: " + asking.gameObject().path() + " remembers nothing");
  return prefs;
}

std::int32_t storedCount(const eng::Component& asking, const eng::Prefs& prefs, std::string_view key, std::int32_t most,
                         std::int32_t fallback) {
  const std::int32_t held = prefs.getInt(key, fallback);
  // With `most` 99, a held 120 becomes 99 and -3 becomes 0; std::clamp needs `most` to be at least
  // 0.
  const std::int32_t count = std::clamp(held, 0, most);
  if (count != held)
    asking.scene().log().warn(asking.gameObject().path() + ": the store holds " + std::to_string(held) + " under " +
                              std::string(key) + "; counted as " + std::to_string(count));
  return count;
}

}  // namespace flow
