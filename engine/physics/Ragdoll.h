#pragma once
// A ragdoll: the bones of a character (its descendants) carry bodies joined by swing-and-twist
// joints, listed in the level data:
//   { "type": "Ragdoll", "bones": [
//       { "bone": "./Hips", "mass": 8, "radius": 0.15, "height": 0.4 },
//       { "bone": "./Hips/Chest", "parent": "./Hips", "mass": 6, "radius": 0.18, "height": 0.6,
//         "centre": [0, 0.25, 0], "swing": 30, "twist": 15 }, ... ] }
// A bone whose object has no Body gets one (kinematic, of the entry's mass) and a capsule
// collider along its Y axis (the entry's radius, height and centre); a bone that has a Body
// keeps its own body and colliders. Each entry with a parent is joined to the parent's body at
// the bone's origin, its rest pose being the pose when both bodies first exist.
//
// Modes: carried by the animation (every body kinematic, following its bone: the start), falling
// (dynamic under gravity, with a push), floating (dynamic without gravity) and frozen (kinematic
// where they lie). The bodies' poses go to the bone transforms, so what draws the bones shows the
// ragdoll. The game may also switch the bodies one by one; the modes are shorthands.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/physics/Unshared.h"

namespace eng {

class Body;
struct RagdollState;

struct RagdollBone {
  Transform* bone = nullptr;
  Transform* parent = nullptr;  // the bone it hangs from; none for the root bone
  float mass = 1.0f;
  float radius = 0.1f;
  float height = 0.4f;             // capsule, caps included
  Vec3 centre{0.0f, -0.2f, 0.0f};  // of the capsule, in the bone's frame
  float swing = 35.0f;             // degrees the bone may swing from its rest direction
  float twist = 20.0f;             // degrees it may twist about its own Y axis

  static void reflect(Fields<RagdollBone>& f);
};

enum class RagdollMode { Animated, Falling, Floating, Frozen };

class Ragdoll : public Component {
 public:
  std::vector<RagdollBone> bones;
  // Impulse of the "Fall" operation, in the character's own axes (e.g. [0, 0, -12]: backwards).
  Vec3 push{0.0f};

  Ragdoll();
  Ragdoll(const Ragdoll& other);
  ~Ragdoll() override;

  // Every bone body dynamic with gravity, its colliders on; `impulse` (world) goes to the root
  // bone's body.
  void fall(Vec3 impulse);
  void floatFree();
  void freeze();
  void followAnimation();
  RagdollMode mode() const { return mode_; }
  // The bone bodies, in the order of `bones` (null where a bone is missing).
  std::vector<Body*> bodies() const;

  // Operations for data and delayed calls: "Fall" (with `push`), "Float", "Freeze", "Animate".
  void Fall();

  void onBeforeCreate() override;
  void onSwitchedOn() override;
  void onSwitchedOff() override;
  static void reflect(TypeBuilder<Ragdoll>& t);

 private:
  friend struct WorldState;
  void setBodies(bool kinematic, bool gravity, bool collidersOn);
  RagdollMode mode_ = RagdollMode::Animated;
  Unshared<RagdollState> state_;
};

}  // namespace eng
