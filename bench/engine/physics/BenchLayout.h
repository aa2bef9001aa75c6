#pragma once
// What both sides of the physics benchmarks build: characters walking circles on a floor, each a
// capsule with a trigger sphere, and standing ragdolls pushed over. The engine side builds it
// from components, the bare side straight in a Bullet world.
#include <cmath>

#include "engine/Math.h"

namespace physics_bench {

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kFloorHalf = 150.0f;  // the floor: a box from y = -1 to y = 0

// Characters: capsule 0.4 x 1.8 standing on its object's origin, stepping 0.3, skin 0.04, and a
// trigger sphere of 1.0 at chest height. Each walks a circle of 0.6 at 3 units a second; the
// grid keeps the capsules apart while their spheres now and then reach a neighbour.
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kStepHeight = 0.3f;
constexpr float kSkin = 0.04f;
constexpr float kReach = 1.0f;
constexpr float kReachHeight = 1.0f;
constexpr float kSpacing = 2.5f;
constexpr float kSpeed = 3.0f;
constexpr float kTurn = kSpeed / 0.6f;  // radians a second

inline eng::Vec3 characterStart(int i) {
  const int side = 25;
  return {(static_cast<float>(i % side) - side / 2) * kSpacing, 0.0f,
          (static_cast<float>(i / side) - side / 2) * kSpacing};
}
inline float characterPhase(int i) { return 0.7f * static_cast<float>(i); }

// Ragdolls: eleven bones; a bone hangs from `parent` (-1: the root bone). All rest rotations are
// identity, so a bone's rest position is the sum of its chain's offsets.
struct BoneLayout {
  const char* name;
  int parent;
  eng::Vec3 local;
  float mass, radius, height;
  eng::Vec3 centre;
};
inline constexpr BoneLayout kBones[] = {
    {"Hips", -1, {0, 1.0f, 0}, 8, 0.15f, 0.3f, {0, 0, 0}},
    {"Chest", 0, {0, 0.15f, 0}, 8, 0.17f, 0.5f, {0, 0.25f, 0}},
    {"Head", 1, {0, 0.55f, 0}, 3, 0.12f, 0.24f, {0, 0.12f, 0}},
    {"UpperArmL", 1, {-0.3f, 0.45f, 0}, 2, 0.06f, 0.32f, {0, -0.16f, 0}},
    {"LowerArmL", 3, {0, -0.32f, 0}, 1.5f, 0.05f, 0.3f, {0, -0.15f, 0}},
    {"UpperArmR", 1, {0.3f, 0.45f, 0}, 2, 0.06f, 0.32f, {0, -0.16f, 0}},
    {"LowerArmR", 5, {0, -0.32f, 0}, 1.5f, 0.05f, 0.3f, {0, -0.15f, 0}},
    {"UpperLegL", 0, {-0.12f, -0.1f, 0}, 5, 0.08f, 0.45f, {0, -0.22f, 0}},
    {"LowerLegL", 7, {0, -0.45f, 0}, 4, 0.07f, 0.45f, {0, -0.22f, 0}},
    {"UpperLegR", 0, {0.12f, -0.1f, 0}, 5, 0.08f, 0.45f, {0, -0.22f, 0}},
    {"LowerLegR", 9, {0, -0.45f, 0}, 4, 0.07f, 0.45f, {0, -0.22f, 0}},
};
constexpr int kBoneCount = static_cast<int>(sizeof(kBones) / sizeof(kBones[0]));
constexpr float kSwing = 35.0f, kTwist = 20.0f;  // degrees
constexpr float kLinearDamping = 0.05f, kAngularDamping = 0.3f;
constexpr float kPush = 12.0f;      // backwards, on the hips
constexpr int kRagdollSteps = 150;  // one fall, measured from the push

inline eng::Vec3 ragdollStart(int i) {
  return {(static_cast<float>(i % 10) - 5) * 3.0f, 0, (static_cast<float>(i / 10) - 3) * 3.0f};
}
inline eng::Vec3 boneRest(int b) {
  eng::Vec3 p{0.0f};
  for (int i = b; i >= 0; i = kBones[i].parent) p += kBones[i].local;
  return p;
}

}  // namespace physics_bench
