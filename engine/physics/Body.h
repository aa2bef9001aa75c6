#pragma once
// A physics body: makes its object move under forces, or, kinematic, pushes others while its
// transform is moved by animation or code.
//
// Its shape is the solid colliders on its own object (triggers and colliders of other objects
// are not part of it); a body without any has mass but meets nothing. A dynamic body writes its
// pose to its object's transform after every physics step; moving that transform by code
// teleports it. A kinematic body follows its transform; one without colliders (and joined to
// nothing dynamic) costs the world nothing until that changes, and its velocity reads zero.
// The public fields are the level data; writing them later is also honoured at the next
// physics step, the setters apply at once.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/physics/Unshared.h"

namespace eng {

struct BodyState;

class Body : public Component {
 public:
  float mass = 1.0f;  // above 0
  bool kinematic = false;
  bool gravity = true;  // the world's gravity acts on it (dynamic only)
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;

  Body();
  Body(const Body& other);
  ~Body() override;

  void setKinematic(bool on);
  void setGravity(bool on);
  void setMass(float kilograms);

  // World units per second; degrees per second about each world axis.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 degreesPerSecond);
  // An instantaneous change of momentum at the centre of mass (dynamic only).
  void applyImpulse(Vec3 impulse);
  // At rest long enough to be left out of the simulation until something touches it.
  bool sleeping() const;
  bool inWorld() const;

  void onSwitchedOn() override;
  void onSwitchedOff() override;
  static void reflect(TypeBuilder<Body>& t);

 private:
  friend struct WorldState;
  Unshared<BodyState> state_;
};

}  // namespace eng
