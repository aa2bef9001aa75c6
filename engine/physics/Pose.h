#pragma once
// World poses of transforms, computed in one walk up the parents (position, rotation and a
// per-axis scale, like Transform::lossyScale), and placing a transform at a world pose.
#include "engine/Math.h"
#include "engine/Transform.h"

namespace eng {

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

inline Pose compose(const Pose& parent, Vec3 localPosition, Quat localRotation, Vec3 localScale) {
  return {parent.position + parent.rotation * (parent.scale * localPosition), parent.rotation * localRotation,
          parent.scale * localScale};
}

Pose worldPose(const Transform& t);

// Sets `t`'s local pose so that it sits at world `position` and `rotation`; returns the world
// pose worldPose(t) reads from now on (until something moves it or a parent).
Pose placeAt(Transform& t, Vec3 position, Quat rotation);

inline bool samePlace(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

}  // namespace eng
