#pragma once
// The volume a view-projection matrix sees, as six planes, for skipping what is outside it.
#include <array>

#include "engine/Math.h"

namespace eng {

class Frustum {
 public:
  // From a clip matrix with depth -1..1 (perspective or orthographic).
  static Frustum fromMatrix(const Mat4& clip);
  // False only when the sphere lies wholly outside.
  bool touchesSphere(Vec3 centre, float radius) const;

 private:
  std::array<Vec4, 6> planes_{};  // normalised; inside where dot(n, p) + d >= 0
};

// The bounding sphere of a unit-mesh part placed by `model` (see UnitMeshes.h).
void unitPartSphere(const Mat4& model, Vec3& centre, float& radius);

}  // namespace eng
