/*
 * Checks the light's view-projection that fitShadowFrustum returns: points around its centre must
 * stay inside clip space for steep and flat sun directions, and small moves of the eye must not
 * make the shadow texels swim. Both tests push world points through viewProjection and compare the
 * results.
 */
#include <gtest/gtest.h>

#include "engine/render/ShadowFrustum.h"

namespace {

TEST(ShadowFrustum, HoldsTheSphereOfInterestForAnySunDirection) {
  for (eng::Vec3 sun : {eng::Vec3(0, -1, 0), eng::Vec3(0.4f, -1, 0.3f), eng::Vec3(1, -0.2f, 0)}) {
    const auto f = eng::fitShadowFrustum({3, 2, -5}, {0, 0, 1}, sun, 20.0f, 1024);
    for (eng::Vec3 d : {eng::Vec3(1, 0, 0), eng::Vec3(0, 1, 0), eng::Vec3(0, 0, 1), eng::Vec3(0, -1, 0)}) {
      // Points 19 units out stay just inside the distance of 20 that was asked for.
      const eng::Vec4 clip = f.viewProjection * eng::Vec4(f.centre + d * 19.0f, 1.0f);
      for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(clip[i] / clip.w), 1.0f) << "axis " << i;
    }
    // Nearer the sun means smaller depth.
    const eng::Vec4 nearer = f.viewProjection * eng::Vec4(f.centre - glm::normalize(sun) * 5.0f, 1.0f);
    const eng::Vec4 centre = f.viewProjection * eng::Vec4(f.centre, 1.0f);
    // The sun vector is the way the light travels, so stepping against it goes towards the sun.
    EXPECT_LT(nearer.z, centre.z);
  }
}

TEST(ShadowFrustum, MovingLessThanATexelKeepsTheGrid) {
  const eng::Vec3 sun(0.3f, -1, 0.2f);
  const auto a = eng::fitShadowFrustum({0, 2, 0}, {0, 0, 1}, sun, 20.0f, 1024);
  const auto b = eng::fitShadowFrustum({0.001f, 2, 0}, {0, 0, 1}, sun, 20.0f, 1024);
  const eng::Vec4 pa = a.viewProjection * eng::Vec4(1, 0, 1, 1);
  const eng::Vec4 pb = b.viewProjection * eng::Vec4(1, 0, 1, 1);
  // Same texel grid: the same world point lands on the same spot, or a whole texel away.
  const float texels = (pb.x - pa.x) * 1024.0f / 2.0f;
  // Clip x runs from -1 to 1 over 1024 texels, so a difference times 512 counts texels. A fraction
  // would mean the grid slid with the eye.
  EXPECT_NEAR(texels, std::round(texels), 1e-2f);
}

}  // namespace
