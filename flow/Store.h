#pragma once
#include <cstdint>
#include <string_view>

// The preferences store the game's progress lives in: the engine's service. Without one
// (a bare test engine) nothing is remembered, and the first miss in a scene says so.
namespace eng {
class Component;
class Prefs;
}  // namespace eng

namespace flow {

eng::Prefs* store(const eng::Component& asking);

// A count read from the store (`fallback` when absent), as the nearest value in 0..`most`; a
// value outside says so in the log, naming the component's object and the key.
std::int32_t storedCount(const eng::Component& asking, const eng::Prefs& prefs, std::string_view key, std::int32_t most,
                         std::int32_t fallback = 0);

}  // namespace flow
