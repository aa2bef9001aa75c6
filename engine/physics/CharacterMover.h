#pragma once
// The character mover: an upright capsule moved by sweeps, sliding along what it meets.
//
// move(d) sweeps the capsule by the displacement d in three legs: up (by the rise asked for,
// plus `maxStepHeight` when it moves sideways from the ground), sideways (sliding along walls;
// a surface steeper than `maxSlope` is a wall, a gentler one is climbed), then down (back by
// the step, plus the descent asked for; from the ground it also follows the ground down by up
// to `maxStepHeight`, so it walks down stairs and slopes). A step up that lands higher than
// `maxStepHeight` or on something too steep is not taken. On ground steeper than `maxSlope` it
// is not on the ground and slides down. The capsule keeps `skin` of room from what it touches,
// so it neither tunnels through walls at any speed nor sinks into the ground.
//
// Sweeps meet solid colliders and bodies on layers that meet the mover's; they never meet
// triggers, the mover's own object or its descendants. The mover is itself a collider (a
// capsule): triggers see it, bodies bump into it, other movers are blocked by it. Its capsule
// stays upright whatever its object's rotation; `centre` is an offset in world axes.
//
// Moving a mover that is not running does nothing.
#include "engine/physics/Collider.h"

namespace eng {

// What the last move touched.
enum MoveContact : unsigned {
  kTouchedNothing = 0,
  kTouchedSide = 1u << 0,
  kTouchedAbove = 1u << 1,
  kTouchedBelow = 1u << 2,
};

struct MoverState;

class CharacterMover : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;     // caps included
  float maxSlope = 45.0f;  // degrees from level that can be walked up
  float maxStepHeight = 0.3f;
  float skin = 0.04f;

  CharacterMover();
  CharacterMover(const CharacterMover& other);
  ~CharacterMover() override;

  ColliderShape shape() const override;

  // Moves by a world displacement; returns what it touched (MoveContact bits).
  unsigned move(Vec3 displacement);
  // Moves for one time step (the clock's current step) at `velocity`, whose vertical part is
  // ignored: the mover's own fall speed, gathered under the world's gravity while it is off
  // the ground, takes its place. Returns whether it stands on the ground afterwards.
  bool moveWithGravity(Vec3 velocity);

  // The last move ended standing on walkable ground.
  bool onGround() const;
  unsigned lastContacts() const;
  // Displacement of the last move over the clock's step.
  Vec3 velocity() const;
  // Speed of the fall gathered by moveWithGravity (negative while falling).
  float fallSpeed() const;

  void onSwitchedOn() override;
  void onSwitchedOff() override;
  static void reflect(TypeBuilder<CharacterMover>& t);

 private:
  friend struct WorldState;
  Unshared<MoverState> mover_;
};

}  // namespace eng
