#pragma once
// The shared blackboard: the class-wide statics through which the game's components meet. Each
// static is declared on its own class, and right beside it a registration says when it goes back
// to its starting value (false, 0, none or empty):
//
//   Carried        outlives scene loads; only the game's own operations change it
//   LevelStart     reset when a scene's level manager is created
//   Leave          reset by the scene loader's leave operations (restart, main menu, next level)
//   SceneEnd       cleared when a scene ends: a handle, when it points into that scene; any
//                  other value (state tied to the scene that is running), always
//   OwnerGone      reset when the component of its class that fills it says it is gone
//                  (blackboard::ownerGone<Class>())
//
//   static inline bool Controlonceevent = false;
//   static inline const blackboard::Shared<Control> ControlonceeventRules{
//       Controlonceevent, "Control::Controlonceevent", blackboard::LevelStart | blackboard::Leave};
//
// The registration holds the static itself and its class, not their names: a rename cannot
// leave a static behind unreset. A static may have more than one rule. The registrations are
// checked when the game's types are registered (install), and tests/flow checks that every static
// of the game's classes has one.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace blackboard {

enum Rule : unsigned { Carried = 0, LevelStart = 1u << 0, Leave = 1u << 1, SceneEnd = 1u << 2, OwnerGone = 1u << 3 };

struct Entry {
  std::string_view name;  // Class::static, as reports and tests name it
  unsigned rules;         // Rule bits; Carried when none
  const void* owner;      // the class it was registered with (see ownedBy)
};

namespace detail {

// What the blackboard keeps of one registration.
struct Slot {
  Entry entry;
  void* value;
  void (*reset)(void* value);
  // For a handle: whether it points into the scene (null for any other value).
  bool (*into)(const void* value, const eng::Scene& scene);
};

void enrol(const Slot& slot);
void ownerGone(const void* owner);
// Whether `address` is one of the scene's objects, their transforms or their components.
bool holds(const eng::Scene& scene, const void* address);

// One address per class, complete or not: what a static's class is known by.
template <class Owner> inline const char ownerKey = 0;

template <class T> void resetValue(void* value) { *static_cast<T*>(value) = T{}; }

template <class T> bool handleInto(const void* value, const eng::Scene& scene) {
  // A pointer to a class only declared here still converts to its address.
  const void* address = *static_cast<const T*>(value);
  return address && holds(scene, address);
}

}  // namespace detail

// The registration of one static of class Owner with its rules; declared right after the static.
template <class Owner> class Shared {
 public:
  template <class T> Shared(T& value, std::string_view name, unsigned rules) {
    bool (*into)(const void*, const eng::Scene&) = nullptr;
    if constexpr (std::is_pointer_v<T>) into = &detail::handleInto<T>;
    detail::enrol({{name, rules, &detail::ownerKey<Owner>}, &value, &detail::resetValue<T>, into});
  }
};

// Whether the static was registered with class Owner.
template <class Owner> bool ownedBy(const Entry& e) { return e.owner == &detail::ownerKey<Owner>; }

// Every registered static with its rules, in the order of registration.
std::vector<Entry> entries();
// What is wrong with the registrations (a name or a static registered twice, a handle that could
// outlive the scene it points into); empty when nothing is.
std::vector<std::string> problems();

// The level manager of a scene is being created.
void levelStarted();
// The scene loader leaves the scene (restart, main menu, next level).
void leaving();
// `scene` is ending: handles pointing into it are cleared (its objects are still in memory).
void sceneEnding(const eng::Scene& scene);
// The component of class Owner that fills statics of its class is gone.
template <class Owner> void ownerGone() { detail::ownerGone(&detail::ownerKey<Owner>); }
// Every static back to what a fresh process holds (tests start from here).
void resetAll();

// Checks the registrations (each problem is logged as an error) and applies the end-of-scene rule
// to every scene the engine runs.
void install(eng::Engine& engine);

}  // namespace blackboard
