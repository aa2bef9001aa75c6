#pragma once
// The shared blackboard: the class-wide statics through which the game's components meet. Each
// static is declared on its own class; this is the one place that knows them all and when each
// goes back to its starting value:
//
//   Carried        outlives scene loads; only the game's own operations change it
//   LevelStart     reset when a scene's level manager is created
//   Leave          reset by the scene loader's leave operations (restart, main menu, next level)
//   SceneEnd       a handle into a scene (or state tied to one), cleared when that scene ends
//   OwnerGone      reset when the component of its class that fills it is destroyed
//
// A static may have more than one rule (the reach list is reset on leaving and when the reach
// volume goes). Blackboard.cpp holds the table; a new static goes there with its rule.
#include <span>
#include <string_view>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace blackboard {

enum Rule : unsigned { Carried = 0, LevelStart = 1u << 0, Leave = 1u << 1, SceneEnd = 1u << 2, OwnerGone = 1u << 3 };

struct Entry {
  std::string_view name;  // Class::static
  unsigned rules;         // Rule bits; Carried when none
};

// Every static of the blackboard with its rules, in the order they are reset.
std::span<const Entry> entries();

// The level manager of a scene is being created.
void levelStarted();
// The scene loader leaves the scene (restart, main menu, next level).
void leaving();
// `scene` is ending: handles pointing into it are cleared (its objects are still in memory).
void sceneEnding(const eng::Scene& scene);
// A component of class `owner` that fills statics of its class is being destroyed.
void ownerGone(std::string_view owner);
// Every static back to what a fresh process holds (tests start from here).
void resetAll();

// Applies the end-of-scene rule to every scene the engine runs.
void install(eng::Engine& engine);

}  // namespace blackboard
