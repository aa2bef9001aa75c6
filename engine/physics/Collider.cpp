/*
 * Joins a collider to the physics world when it switches on and takes it out when it switches off,
 * through the record in state_.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/WorldState.h"

namespace eng {

Collider::Collider() = default;
Collider::Collider(const Collider& other) : Component(other), centre(other.centre), trigger(other.trigger) {}
Collider::~Collider() = default;

Body* Collider::body() const { return state_ && state_->world ? state_->partOf : nullptr; }

bool Collider::inWorld() const { return state_ && state_->world; }

void Collider::onSwitchedOn() { scene().module<PhysicsWorld>().state().add(*this); }

void Collider::onSwitchedOff() {
  // A collider that never joined a world has nothing to leave.
  if (state_ && state_->world) state_->world->state().remove(*this);
}

}  // namespace eng
