/*
 * Loads small scenes from JSON text, ticks the engine once and checks what a gather of the scene
 * yields: draw items, camera, eye position and light. The Gather fixture owns the engine and fills
 * a fresh frame on each call. Struck adds a fixed scene and a hit feedback object, so one scene
 * can be gathered plain or at a chosen time and the two results compared. Times are passed in as
 * plain numbers, so no test waits on a clock.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameGather.h"
#include "engine/render/HitFeedback.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shape.h"

namespace {

// The fourth column of a glm matrix holds the translation, which is the world position of the
// drawn mesh.
eng::Vec3 centreOf(const eng::DrawItem& d) { return eng::Vec3(d.model[3]); }

struct Gather : ::testing::Test {
  Gather() { eng::registerRenderTypes(engine); }
  // A failed ASSERT returns from this helper only, so the calling test would still run on after a
  // level that did not load.
  void start(const std::string& text) {
    auto r = eng::LevelLoader(engine).loadText(text, "t.json");
    ASSERT_TRUE(r) << r.error.message();
    engine.setScene(std::move(r.scene));
    engine.tick(0.02f);
  }
  // Gathers without feedback, which makes it the unlit, unshaken baseline for the Struck tests.
  eng::FrameContents frame() {
    eng::FrameContents f;
    eng::gatherFrame(*engine.scene(), f);
    return f;
  }
  eng::Engine engine;
};

TEST_F(Gather, ShapesOnBonesFollowTheirParentsPose) {
  start(R"({"objects": [{"name": "Body", "position": [1, 0, 0], "rotation": [0, 90, 0], "children": [
      {"name": "Arm", "position": [0, 0, 2], "components": [{"type": "Shape", "kind": "box", "size": [1, 2, 3]}]}]}]})");
  auto f = frame();
  ASSERT_EQ(f.items.size(), 1u);
  // Yawed 90 degrees, the body's forward is world +X.
  const eng::Vec3 c = centreOf(f.items[0]);
  // The arm's local (0, 0, 2) turns into (2, 0, 0), and the body's own x of 1 brings it to 3.
  EXPECT_NEAR(c.x, 3.0f, 1e-5f);
  EXPECT_NEAR(c.z, 0.0f, 1e-5f);
  // Posing the bone moves the drawing on the next gather.
  engine.scene()->findByPath("/Body/Arm")->transform().setLocalPosition({0, 1, 0});
  // Needs a new gather, since f keeps the matrices from before the move.
  EXPECT_NEAR(centreOf(frame().items[0]).y, 1.0f, 1e-5f);
  EXPECT_EQ(f.items[0].mesh, eng::UnitMesh::Cube);
  // Column 2 is the box's local z axis scaled by its size; rotation leaves its length at 3.
  EXPECT_NEAR(glm::length(eng::Vec3(f.items[0].model[2])), 3.0f, 1e-5f);
}

TEST_F(Gather, CapsuleIsACylinderWithTwoEndSpheres) {
  start(R"({"objects": [{"name": "C", "components": [{"type": "Shape", "kind": "capsule", "radius": 0.5, "height": 3,
      "offset": [0, 2, 0]}]}]})");
  auto f = frame();
  ASSERT_EQ(f.items.size(), 3u);
  EXPECT_EQ(f.items[0].mesh, eng::UnitMesh::Cylinder);
  EXPECT_NEAR(glm::length(eng::Vec3(f.items[0].model[1])), 2.0f, 1e-5f);  // body height 3 - 2r
  EXPECT_EQ(f.items[1].mesh, eng::UnitMesh::Sphere);
  // The end spheres sit half the body height from the offset: 2 + 1 = 3 for this one and 2 - 1 = 1
  // for the other.
  EXPECT_NEAR(centreOf(f.items[1]).y, 3.0f, 1e-5f);
  EXPECT_NEAR(centreOf(f.items[2]).y, 1.0f, 1e-5f);
}

// "K" is active itself and drops out only because its parent is not.
TEST_F(Gather, InactiveAndSwitchedOffShapesAreNotDrawn) {
  start(R"({"objects": [
    {"name": "Hidden", "active": false, "children": [{"name": "K", "components": [{"type": "Shape"}]}]},
    {"name": "Off", "components": [{"type": "Shape", "enabled": false}]},
    {"name": "On", "components": [{"type": "Shape", "kind": "sphere", "castShadows": false}]}]})");
  auto f = frame();
  ASSERT_EQ(f.items.size(), 1u);
  EXPECT_EQ(f.items[0].mesh, eng::UnitMesh::Sphere);
  EXPECT_FALSE(f.items[0].castShadows);
  EXPECT_EQ(f.camera, nullptr);
  EXPECT_EQ(f.light, nullptr);
}

TEST_F(Gather, TheFirstRunningCameraAndLightAreUsed) {
  start(R"({"objects": [
    {"name": "OffCam", "position": [9, 9, 9], "components": [{"type": "Camera", "enabled": false}]},
    {"name": "Cam", "position": [0, 3, -6], "components": [{"type": "Camera", "fieldOfView": 45}]},
    {"name": "Cam2", "components": [{"type": "Camera"}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "DirectionalLight"}]}]})");
  auto f = frame();
  ASSERT_NE(f.camera, nullptr);
  // The 45 degrees and the height of 3 below belong to "Cam" alone, so they tell it from the
  // disabled camera before it and the enabled one after it.
  EXPECT_FLOAT_EQ(f.camera->fieldOfView, 45.0f);
  EXPECT_NEAR(f.eyePosition.y, 3.0f, 1e-5f);
  ASSERT_NE(f.light, nullptr);
  // Pitched 90 degrees down, the sun shines straight down.
  EXPECT_NEAR(f.lightDirection.y, -1.0f, 1e-5f);
}

}  // namespace

namespace {

// A soldier of two parts beside a tree; the soldier is struck at time 10.
struct Struck : Gather {
  // The tests index the items in scene order: 0 is the soldier, 1 the arm, 2 the tree. Only the
  // soldier is reported as struck, so the arm has to light up through its parent.
  Struck() {
    start(R"({"objects": [
        {"name": "Soldier", "components": [{"type": "Shape", "kind": "box", "color": [0.5, 0.2, 0.1, 1]}], "children": [
          {"name": "Arm", "components": [{"type": "Shape", "kind": "box", "color": [0.5, 0.2, 0.1, 1]}]}]},
        {"name": "Tree", "components": [{"type": "Shape", "kind": "box", "color": [0.1, 0.4, 0.1, 1]},
                                        {"type": "Camera"}]}]})");
    feedback.struck(*engine.scene()->findByPath("/Soldier"), 10.0);
  }
  eng::FrameContents at(double now) {
    eng::FrameContents f;
    eng::gatherFrame(*engine.scene(), f, &feedback, now);
    return f;
  }
  eng::HitFeedback feedback;
};

TEST_F(Struck, TheStruckBodyFlashesBrieflyAndNothingElseDoes) {
  const eng::FrameContents plain = frame();
  const eng::FrameContents flashing = at(10.02);
  ASSERT_EQ(flashing.items.size(), 3u);
  for (int i : {0, 1}) {
    // Red starts at 0.5, so the flash must take it above 0.75.
    EXPECT_GT(flashing.items[i].color.r, plain.items[i].color.r + 0.25f) << "body and arm light up";
    EXPECT_EQ(flashing.items[i].color.a, 1.0f);
  }
  EXPECT_EQ(flashing.items[2].color, plain.items[2].color) << "the tree stays as it is";
  // The end time itself is already outside the flash, hence exact equality with the plain colours.
  const eng::FrameContents after = at(10.0 + eng::HitFeedback::kFlashSeconds);
  for (int i : {0, 1, 2}) EXPECT_EQ(after.items[i].color, plain.items[i].color) << "over after a blink";
}

TEST_F(Struck, AKillShakesTheViewForAMomentTheSameWayEveryTime) {
  EXPECT_EQ(at(10.1).eyePosition, frame().eyePosition) << "a blow alone does not shake";
  feedback.shake(20.0);
  const eng::Vec3 still = frame().eyePosition;
  const float moved = glm::length(at(20.05).eyePosition - still);
  EXPECT_GT(moved, 0.01f);
  EXPECT_LE(moved, eng::HitFeedback::kShakeReach * 1.5f);
  // Two gathers at one time must agree exactly, so the offset may depend on the time but not on
  // how often it is asked for.
  EXPECT_EQ(at(20.05).eyePosition, at(20.05).eyePosition);
  EXPECT_EQ(at(20.0 + eng::HitFeedback::kShakeSeconds).eyePosition, still);
}

TEST(HitFeedback, TheRedEdgeFadesAfterTheHurt) {
  eng::HitFeedback f;
  // With no hurt recorded, time 0 must not pass for a moment just after one.
  EXPECT_EQ(f.hurtEdge(0.0), 0.0f);
  f.hurt(5.0);
  EXPECT_FLOAT_EQ(f.hurtEdge(5.0), 1.0f);
  EXPECT_GT(f.hurtEdge(5.2), 0.0f);
  EXPECT_LT(f.hurtEdge(5.2), f.hurtEdge(5.1));
  EXPECT_EQ(f.hurtEdge(5.0 + eng::HitFeedback::kHurtSeconds), 0.0f);
}

}  // namespace
