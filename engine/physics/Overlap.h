#pragma once
// Whether two collision shapes overlap at given world transforms: convex against convex by
// GJK, convex against a triangle mesh triangle by triangle. Two meshes never overlap.
#include <btBulletCollisionCommon.h>

namespace eng {

bool shapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb);

}  // namespace eng
