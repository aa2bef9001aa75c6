#pragma once
// The preferences store the game's progress lives in: the engine's service. Without one
// (a bare test engine) nothing is remembered, and the first miss in a scene says so.
namespace eng {
class Component;
class Prefs;
}  // namespace eng

namespace flow {

eng::Prefs* store(const eng::Component& asking);

}  // namespace flow
