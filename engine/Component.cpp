/*
 * Gives components their shared services: access to object, scene and engine, calls by operation
 * name, routines, time holds and the lifetime of listeners. Names are looked up in type_, and
 * timed work is passed to the scene's scheduler. Once markDestroyed has run, enabling, delayed
 * calls, new routines and new time holds are refused.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Listeners.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  scene().updateRunning(*this);
}

// The flag goes up before the holds are released, so holdTime cannot add another afterwards.
// Resetting life_ gives up the component's share of the token its listeners are tied to.
void Component::markDestroyed() {
  destroyed_ = true;
  life_.reset();
  // Whatever stopped or slowed game time for this component ends with it.
  engine().clock().holds.releaseAll(this);
}

// owned_ with an empty life_ marks an owner that is already gone, as distinct from a listener that
// had no owner at all.
ListenerOwner::ListenerOwner(const Component* owner) : owned_(owner != nullptr) {
  // A component already destroyed owns nothing more: its callback is born ended.
  if (!owner || owner->destroyed_) return;
  // Made at the first listener and shared by the later ones, so one reset covers them together.
  if (!owner->life_) owner->life_ = std::make_shared<int>(0);
  life_ = owner->life_;
}

bool Component::running() const { return switchedOn_; }

// The name is resolved now, not when the time is up, so a misspelt one is logged at the call that
// made it.
void Component::invoke(std::string_view operation, float seconds) {
  if (destroyed_) return;
  const OpInfo* op = type_->op(operation);
  if (!op) {
    scene().log().error("no operation '" + std::string(operation) + "' on " + type_->name + " of " + owner_->path());
    return;
  }
  scene().scheduler().call(*this, *op, seconds);
}

void Component::cancelInvoke(std::string_view operation) { scene().scheduler().cancelCalls(*this, operation); }

void Component::cancelInvokes() {
  for (const auto& op : type_->ops) scene().scheduler().cancelCalls(*this, op.name);
}

bool Component::isInvoking(std::string_view operation) const { return scene().scheduler().hasCall(*this, operation); }

// Returns true when the text was logged and false for a key this component has already used, even
// if the text differs.
bool Component::warnOnce(std::string_view key, const std::string& text) const {
  if (std::find(warnedKeys_.begin(), warnedKeys_.end(), key) != warnedKeys_.end()) return false;
  warnedKeys_.emplace_back(key);
  engine().log().warn(text);
  return true;
}

bool Component::call(std::string_view operation) {
  const OpInfo* op = type_->op(operation);
  if (!op) {
    scene().log().error("no operation '" + std::string(operation) + "' on " + type_->name + " of " + owner_->path());
    return false;
  }
  op->call(*this);
  return true;
}

void Component::holdTime(std::string_view name, float speed) {
  if (!destroyed_) engine().clock().holds.hold(this, name, speed);
}
void Component::releaseTime(std::string_view name) { engine().clock().holds.release(this, name); }
bool Component::holdsTime(std::string_view name) const { return engine().clock().holds.held(this, name); }

RoutineId Component::startRoutine(Routine routine) {
  if (destroyed_) return 0;
  return scene().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { scene().scheduler().stop(id); }
void Component::stopRoutines() { scene().scheduler().stopRoutines(*this); }

}  // namespace eng
