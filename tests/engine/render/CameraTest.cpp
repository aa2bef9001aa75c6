/*
 * Checks where world points land in the viewport of a camera. The fixture gives each test its own
 * engine, scene, eye object and camera, and seen() passes a point through the camera and the eye's
 * current transform. In the result x and y are 0.5 at the centre and z is the distance along the
 * view, negative behind the eye. Tests pose the eye or set the lens first, then ask.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"

namespace {

struct CameraView : ::testing::Test {
  CameraView() {
    eng::registerRenderTypes(engine);
    scene = engine.makeScene("t");
    eye = &scene->create("Eye");
    cam = &eye->addComponent<eng::Camera>();
  }
  eng::Vec3 seen(eng::Vec3 world) { return eng::worldToViewport(*cam, eye->transform(), world, 16.0f / 9.0f); }
  // Members are destroyed in reverse order, so the scene goes before the engine that made it.
  eng::Engine engine;
  std::unique_ptr<eng::Scene> scene;
  eng::GameObject* eye = nullptr;
  eng::Camera* cam = nullptr;
};

TEST_F(CameraView, LooksAlongForwardWithRightOnTheRightAndUpOnTop) {
  const eng::Vec3 ahead = seen({0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(seen({1, 0, 10}).x, 0.5f);
  EXPECT_GT(seen({0, 1, 10}).y, 0.5f);
  EXPECT_LT(seen({0, 0, -10}).z, 0.0f);
}

TEST_F(CameraView, FollowsTheEyesYaw) {
  // Turned 90 degrees to the right, the eye looks down +X; +Z is then on its left.
  eye->transform().setEulerAngles({0, 90, 0});
  const eng::Vec3 ahead = seen({10, 0, 0});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_LT(seen({10, 0, 2}).x, 0.5f);
}

TEST_F(CameraView, PitchDownBringsTheGroundUp) {
  eye->transform().setPosition({0, 5, 0});
  eye->transform().setEulerAngles({30, 0, 0});  // positive pitch looks down
  // From 5 units up, a 30 degree pitch meets the ground 5 / tan(30) = 8.66 units ahead; a point 10
  // ahead is farther, so it shows above the centre.
  EXPECT_GT(seen({0, 0, 10}).y, 0.5f);
}

TEST_F(CameraView, FieldOfViewEdgeMapsToTheViewportEdge) {
  cam->fieldOfView = 90.0f;
  // Half of 90 degrees is 45, whose tangent is 1: a point as high as it is far sits on the top
  // edge.
  EXPECT_NEAR(seen({0, 10, 10}).y, 1.0f, 1e-4f);
}

TEST_F(CameraView, BadClipValuesStillGiveAFiniteProjection) {
  cam->nearClip = -1.0f;
  cam->farClip = -5.0f;
  cam->fieldOfView = 0.0f;
  // The aspect ratio is zero too; a plain perspective formula would divide by zero here.
  const eng::Mat4 p = cam->projection(0.0f);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

}  // namespace
