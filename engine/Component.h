#pragma once
// The base of every component, the engine's and the game's.
//
// Life of a component, in this order within one engine tick:
//   1. before creation  onBeforeCreate()  as soon as its object is loaded and active
//   2. creation         onCreate()        once, before its first physics step (or, when it is
//                                         switched off in the data, when first switched on)
//   3. physics steps    onPhysicsStep(dt) every fixed step; then the physics world steps and
//                                         trigger enter/stay/exit are delivered
//   4. frame            onFrame(dt)
//   5. delayed calls and routines that have come due
//   6. late pass        onLateFrame(dt)
//   7. GUI pass         onGui()
//   8. deferred destruction of what was destroyed during the tick
// Switching off (setEnabled(false) or deactivating the object) stops 3, 4, 6 and 7 only:
// pending delayed calls and running routines still complete. Destroying the component or
// its object, or leaving the scene, ends them. onSwitchedOn/onSwitchedOff mark the changes
// of the running state (enabled, object active in hierarchy, not destroyed).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;
struct PointerEvent;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  // Copying (template instantiation) copies the public fields only, never engine state.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  // On an object (a component made on its own, as tests do, is not).
  bool attached() const { return owner_ != nullptr; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object active in its hierarchy, and not destroyed.
  bool running() const;
  bool created() const { return created_; }
  bool destroyed() const { return destroyed_; }

  // Delayed calls of a registered operation by name, after `seconds` of game time.
  // Several calls of one name may be pending at once. An unknown name is logged as an error.
  void invoke(std::string_view operation, float seconds);
  void cancelInvoke(std::string_view operation);
  void cancelInvokes();
  bool isInvoking(std::string_view operation) const;
  // Calls a registered operation now; false (and an error logged) for an unknown name.
  bool call(std::string_view operation);

  // Logs `text` as a warning the first time this component reports `key`; later reports of that
  // key do nothing, so a broken level is told once, not every step. True when this call logged.
  bool warnOnce(std::string_view key, const std::string& text) const;

  // Game time: this component's hold called `name` on the clock (see TimeHolds.h), taken or given
  // a new speed; it lasts until releaseTime() or until the component is destroyed.
  void holdTime(std::string_view name, float speed = 0.0f);
  void releaseTime(std::string_view name);
  bool holdsTime(std::string_view name) const;

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines();

  // Hooks. Only the ones a type overrides cost anything per tick.
  virtual void onBeforeCreate() {}
  virtual void onCreate() {}
  virtual void onSwitchedOn() {}
  virtual void onSwitchedOff() {}
  virtual void onPhysicsStep(float /*dt*/) {}
  virtual void onFrame(float /*dt*/) {}
  virtual void onLateFrame(float /*dt*/) {}
  virtual void onGui() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onPointerDown(const PointerEvent& /*e*/) {}
  virtual void onPointerUp(const PointerEvent& /*e*/) {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class ListenerOwner;
  // Marks the component destroyed; the callbacks it owns end with it.
  void markDestroyed();
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool destroyed_ = false;
  bool switchedOn_ = false;  // last running state reported by onSwitchedOn/Off
  bool createQueued_ = false;
  mutable std::vector<std::string> warnedKeys_;  // what warnOnce has told; not copied with the fields
  // Watched by the callbacks this component owns (see Listeners.h); made when the first is added,
  // let go when the component is destroyed or freed. Not copied with the fields.
  mutable std::shared_ptr<const void> life_;
};

}  // namespace eng
