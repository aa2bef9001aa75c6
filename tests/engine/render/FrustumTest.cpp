/*
 * Checks that a frustum taken from a clip matrix keeps the spheres that touch it and drops the
 * rest, and that a part's bounding sphere covers its scaled mesh. The perspective test goes
 * through viewMatrix and looks along +Z; the orthographic one uses glm::ortho alone, which looks
 * along -Z, hence its negative depths.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace {

TEST(Frustum, KeepsWhatTheEyeSeesAndDropsWhatIsBehindOrAside) {
  eng::Camera cam;
  cam.fieldOfView = 60.0f;
  cam.farClip = 100.0f;
  const eng::Mat4 clip = cam.projection(16.0f / 9.0f) * eng::viewMatrix(eng::Vec3(0), eng::Quat(1, 0, 0, 0));
  const eng::Frustum f = eng::Frustum::fromMatrix(clip);
  EXPECT_TRUE(f.touchesSphere({0, 0, 10}, 0.5f));
  EXPECT_FALSE(f.touchesSphere({0, 0, -10}, 0.5f));  // behind
  // At 10 units ahead the half width is 10 * tan(30) * 16/9 = 10.3, far short of 40.
  EXPECT_FALSE(f.touchesSphere({40, 0, 10}, 0.5f));  // far to the right
  EXPECT_TRUE(f.touchesSphere({0, 0, -1}, 2.0f));    // around the eye
  EXPECT_FALSE(f.touchesSphere({0, 0, 150}, 1.0f));  // past the far plane
  // The top edge is 5.77 high there, and the centre lies (12 - 5.77) * cos(30) = 5.4 from the
  // slanted plane, less than the radius of 6.
  EXPECT_TRUE(f.touchesSphere({0, 12, 10}, 6.0f));   // partly above the top edge
}

TEST(Frustum, WorksForOrthographicBoxes) {
  const eng::Frustum f = eng::Frustum::fromMatrix(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 20.0f));
  EXPECT_TRUE(f.touchesSphere({4, 4, -10}, 0.1f));
  EXPECT_FALSE(f.touchesSphere({7, 0, -10}, 1.0f));
  EXPECT_TRUE(f.touchesSphere({5.5f, 0, -10}, 1.0f));
}

TEST(Frustum, PartSpheresHoldTheirScaledUnitMesh) {
  eng::Vec3 c;
  float r = 0.0f;
  eng::unitPartSphere(glm::scale(glm::translate(eng::Mat4(1.0f), eng::Vec3(1, 2, 3)), eng::Vec3(2, 4, 1)), c, r);
  EXPECT_FLOAT_EQ(c.y, 2.0f);
  // Half the diagonal of a unit cube is 0.866, multiplied by the largest of the three scales.
  EXPECT_NEAR(r, 0.8660254f * 4.0f, 1e-5f);
}

}  // namespace
