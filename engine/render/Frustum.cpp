#include "engine/render/Frustum.h"

#include <algorithm>

namespace eng {

Frustum Frustum::fromMatrix(const Mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  Frustum f;
  f.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (Vec4& p : f.planes_) {
    const float len = glm::length(Vec3(p));
    if (len > 1e-12f) p /= len;
  }
  return f;
}

bool Frustum::touchesSphere(Vec3 c, float r) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

void unitPartSphere(const Mat4& model, Vec3& centre, float& radius) {
  centre = Vec3(model[3]);
  // Half the diagonal of the unit cube, times the longest axis.
  radius =
      0.8660254f * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

}  // namespace eng
