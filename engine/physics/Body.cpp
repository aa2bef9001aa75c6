/*
 * Passes a body's switching, setters and queries on to the physics world's record of it, held in
 * state_. While the body is in a world, mass, gravity and kinematic changes go through WorldState;
 * otherwise they only write the public fields. Velocities and impulses go straight to the Bullet
 * body, with glm values converted on the way.
 */
#include "engine/physics/Body.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace eng {

Body::Body() = default;
// state_ is left out, so a copy takes the level data but belongs to no world.
Body::Body(const Body& o)
    : Component(o),
      mass(o.mass),
      kinematic(o.kinematic),
      gravity(o.gravity),
      linearDamping(o.linearDamping),
      angularDamping(o.angularDamping) {}
Body::~Body() = default;

void Body::reflect(TypeBuilder<Body>& t) {
  t.field("mass", &Body::mass)
      .field("kinematic", &Body::kinematic)
      .field("gravity", &Body::gravity)
      .field("linearDamping", &Body::linearDamping)
      .field("angularDamping", &Body::angularDamping);
}

void Body::onSwitchedOn() { scene().module<PhysicsWorld>().state().add(*this); }

void Body::onSwitchedOff() {
  if (state_ && state_->world) state_->world->state().remove(*this);
}

bool Body::inWorld() const { return state_ && state_->world; }

void Body::setKinematic(bool on) {
  if (inWorld()) state_->world->state().applyKinematic(*this, on);
  else kinematic = on;
}

void Body::setGravity(bool on) {
  if (inWorld()) state_->world->state().applyGravity(*this, on);
  else gravity = on;
}

void Body::setMass(float kilograms) {
  // Outside a world, a zero or negative mass leaves the field as it was.
  if (inWorld()) state_->world->state().applyMass(*this, kilograms);
  else if (kilograms > 0.0f) mass = kilograms;
}

Vec3 Body::velocity() const { return inWorld() ? toVec(state_->body->getLinearVelocity()) : Vec3(0.0f); }

void Body::setVelocity(Vec3 v) {
  if (!inWorld() || state_->kinematic) return;
  state_->body->setLinearVelocity(toBt(v));
  // Bullet does not wake a sleeping body when its velocity is set; without this a resting body
  // would stay put.
  state_->body->activate(true);
}

Vec3 Body::angularVelocity() const {
  // Bullet works in radians per second, so a reading of pi becomes 180 degrees.
  return inWorld() ? toVec(state_->body->getAngularVelocity()) / kDegToRad : Vec3(0.0f);
}

void Body::setAngularVelocity(Vec3 degreesPerSecond) {
  if (!inWorld() || state_->kinematic) return;
  state_->body->setAngularVelocity(toBt(degreesPerSecond * kDegToRad));
  state_->body->activate(true);
}

void Body::applyImpulse(Vec3 impulse) {
  if (!inWorld() || state_->kinematic) return;
  state_->body->applyCentralImpulse(toBt(impulse));
  state_->body->activate(true);
}

bool Body::sleeping() const { return inWorld() && !state_->body->isActive(); }

}  // namespace eng
