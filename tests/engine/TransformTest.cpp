/*
 * Checks world and local poses, reparenting and the active state of a hierarchy, on scenes that
 * are never started or ticked. Expected positions are worked out by hand with Y up and +Z forward.
 * Poses are compared with a small tolerance because they pass through rotations, links between
 * objects by address.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

void expectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Fixture {
  eng::Engine engine;
  std::unique_ptr<eng::Scene> scene = engine.makeScene("s");
};

TEST(Transform, ChildFollowsParentPose) {
  Fixture f;
  auto& parent = f.scene->create("P");
  auto& child = f.scene->create("C", &parent.transform());
  parent.transform().setPosition({1, 0, 0});
  // Yaw 90 turns +Z to +X, so the child's local (0, 0, 2) becomes (2, 0, 0), and adding the
  // parent's (1, 0, 0) gives (3, 0, 0).
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 2});  // two units ahead of the parent
  expectNear(child.transform().position(), {3, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
}

TEST(Transform, SetParentKeepsTheWorldPose) {
  Fixture f;
  auto& parent = f.scene->create("P");
  auto& child = f.scene->create("C");
  parent.transform().setPosition({5, 1, 0});
  parent.transform().setEulerAngles({0, 45, 0});
  child.transform().setPosition({2, 0, 2});
  child.transform().setEulerAngles({0, 10, 0});
  // Keeping the world pose means new local values: a world yaw of 10 under a parent at 45 is a
  // local yaw of -35.
  child.transform().setParent(&parent.transform());
  expectNear(child.transform().position(), {2, 0, 2});
  EXPECT_NEAR(child.transform().eulerAngles().y, 10.0f, 1e-3f);
  EXPECT_EQ(parent.transform().child(0), &child.transform());
  EXPECT_EQ(parent.transform().child(1), nullptr);  // out of range: none, not a crash
  EXPECT_EQ(parent.transform().child(-1), nullptr);
  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {2, 0, 2});
}

TEST(Transform, LookAtAndRotateAround) {
  Fixture f;
  auto& t = f.scene->create("T").transform();
  t.setPosition({0, 0, 0});
  // Takes a point to face, not a direction; forward still comes out with length one.
  t.lookAt({-3, 0, 0});
  expectNear(t.forward(), {-1, 0, 0});
  t.setPosition({2, 0, 0});
  t.rotateAround({0, 0, 0}, eng::kUp, 90.0f);
  expectNear(t.position(), {0, 0, -2});  // yaw +90 turns +X to -Z
}

TEST(Transform, ReparentingUnderAnInactiveParentStopsTheObject) {
  Fixture f;
  auto& parent = f.scene->create("P");
  auto& child = f.scene->create("C");
  parent.setActive(false);
  child.transform().setParent(&parent.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched. It is inactive just because its parent is.
  EXPECT_TRUE(child.activeSelf());
  // The child already hangs below this parent, so accepting would close a loop. The parent stays a
  // root.
  parent.transform().setParent(&child.transform());  // a cycle is refused
  EXPECT_EQ(parent.transform().parent(), nullptr);
}

}  // namespace
