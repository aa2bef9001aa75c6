#pragma once
// World poses of transforms, computed in one walk up the parents (position, rotation and a
// per-axis scale, like Transform::lossyScale), and placing a transform at a world pose.
#include "engine/Math.h"
#include "engine/Transform.h"

namespace eng {

// Pose and compose come with the transform, which keeps its world pose once worked out.
inline Pose worldPose(const Transform& t) { return t.worldPose(); }

// Sets `t`'s local pose so that it sits at world `position` and `rotation`; returns the world
// pose worldPose(t) reads from now on (until something moves it or a parent).
Pose placeAt(Transform& t, Vec3 position, Quat rotation);

inline bool samePlace(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

}  // namespace eng
