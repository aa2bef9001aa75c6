/*
 * Builds a jointed figure of seven bones and takes its ragdoll through its states: carried by the
 * animation, falling, floating and frozen. The first step creates the bodies, so tests change the
 * bone list before it and call fall, floatFree or freeze after it. The results are read from the
 * bones' transforms, which the bodies drive once they are let go.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using physics_test::Fixture;

// The entries of bones, rest, the ragdoll's bones and its bodies() go by the same index: 0 is the
// hips and 2 the head. A bone added in between shifts the numbers used in the tests.
struct Figure {
  eng::GameObject* root = nullptr;
  eng::Ragdoll* ragdoll = nullptr;
  std::vector<eng::Transform*> bones;  // hips, chest, head, arms, legs
  std::vector<eng::Vec3> rest;         // their world positions at the start
};

// A standing figure of seven bones; limbs hang along their bone's -Y, the spine rises along +Y.
Figure figure(Fixture& f, eng::Vec3 at) {
  Figure fig;
  fig.root = &f.object("Soldier", at);
  eng::Transform& r = fig.root->transform();
  // Places the bone relative to its parent and records it in creation order. Parents must be made
  // before their children.
  auto bone = [&](const char* name, eng::Transform& parent, eng::Vec3 local) -> eng::Transform& {
    eng::GameObject& go = f.scene->create(name, &parent);
    go.transform().setLocalPosition(local);
    fig.bones.push_back(&go.transform());
    return go.transform();
  };
  eng::Transform& hips = bone("Hips", r, {0, 1.0f, 0});
  eng::Transform& chest = bone("Chest", hips, {0, 0.15f, 0});
  bone("Head", chest, {0, 0.55f, 0});
  bone("ArmL", chest, {-0.3f, 0.45f, 0});
  bone("ArmR", chest, {0.3f, 0.45f, 0});
  bone("LegL", hips, {-0.12f, -0.1f, 0});
  bone("LegR", hips, {0.12f, -0.1f, 0});
  auto& rd = fig.root->addComponent<eng::Ragdoll>();
  // The parent given here is the bone the joint leads to; null marks the hips as the root. The
  // centre moves the capsule along the limb, away from the joint at the bone's origin.
  auto entry = [](eng::Transform* b, eng::Transform* parent, float mass, float radius, float height, eng::Vec3 c) {
    eng::RagdollBone e;
    e.bone = b;
    e.parent = parent;
    e.mass = mass;
    e.radius = radius;
    e.height = height;
    e.centre = c;
    return e;
  };
  const auto& b = fig.bones;
  // The legs start at y = 0.9, and a capsule 0.85 high centred 0.42 lower ends near 0.055. The
  // figure therefore starts clear of the floor.
  rd.bones = {entry(b[0], nullptr, 8, 0.15f, 0.3f, {0, 0, 0}),   entry(b[1], b[0], 8, 0.17f, 0.5f, {0, 0.25f, 0}),
              entry(b[2], b[1], 3, 0.12f, 0.24f, {0, 0.12f, 0}), entry(b[3], b[1], 2, 0.06f, 0.6f, {0, -0.3f, 0}),
              entry(b[4], b[1], 2, 0.06f, 0.6f, {0, -0.3f, 0}),  entry(b[5], b[0], 5, 0.08f, 0.85f, {0, -0.42f, 0}),
              entry(b[6], b[0], 5, 0.08f, 0.85f, {0, -0.42f, 0})};
  fig.ragdoll = &rd;
  return fig;
}

void snapshot(Figure& fig) {
  fig.rest.clear();
  for (eng::Transform* t : fig.bones) fig.rest.push_back(t->position());
}

// Each joined bone stays at its joint: its origin where its parent's frame puts it at rest.
float worstJointGap(const Figure& fig, const std::vector<eng::Vec3>& restLocal) {
  float worst = 0.0f;
  // Starts at 1, as the hips have no joint to a parent bone.
  for (std::size_t i = 1; i < fig.bones.size(); ++i) {
    const eng::Transform* b = fig.bones[i];
    // A joint that holds keeps the bone's origin at a fixed point of its parent's frame, however
    // both have turned, so the gap is 0.
    worst = std::max(worst, glm::length(b->position() - b->parent()->transformPoint(restLocal[i])));
  }
  return worst;
}

TEST(Ragdoll, StartsCarriedByTheAnimation) {
  Fixture f;
  Figure fig = figure(f, {0, 0, 0});
  f.step();
  for (eng::Body* b : fig.ragdoll->bodies()) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->kinematic);
    EXPECT_TRUE(b->inWorld());
  }
  EXPECT_EQ(fig.ragdoll->mode(), eng::RagdollMode::Animated);
}

TEST(Ragdoll, FallsUnderGravityWithAPushAndKeepsItsJoints) {
  Fixture f;
  f.floor();
  Figure fig = figure(f, {0, 0, 0});
  f.step();
  snapshot(fig);
  std::vector<eng::Vec3> restLocal;
  // The local positions are taken before the fall, while the animation's pose is intact. They are
  // the measure for the joints afterwards.
  for (eng::Transform* t : fig.bones) restLocal.push_back(t->localPosition());
  fig.ragdoll->fall({0, 0, -12});  // backwards
  f.step(150);
  const eng::Vec3 hips = fig.bones[0]->position();
  EXPECT_LT(hips.y, 0.5f);    // down on the floor
  EXPECT_LT(hips.z, -0.05f);  // pushed back
  for (eng::Transform* t : fig.bones) EXPECT_GT(t->position().y, -0.05f) << t->gameObject().name;
  // Leaves a little room, as the solver may let joints stretch slightly under load.
  EXPECT_LT(worstJointGap(fig, restLocal), 0.06f);
  EXPECT_EQ(fig.ragdoll->mode(), eng::RagdollMode::Falling);
}

TEST(Ragdoll, FloatsWithoutGravity) {
  Fixture f;
  f.floor();
  Figure fig = figure(f, {0, 0, 0});
  f.step();
  snapshot(fig);
  fig.ragdoll->floatFree();
  // In two seconds gravity would have brought the figure down to the floor, so staying within 0.05
  // in height shows that it is off for all the bones.
  f.step(100);
  for (std::size_t i = 0; i < fig.bones.size(); ++i)
    EXPECT_NEAR(fig.bones[i]->position().y, fig.rest[i].y, 0.05f) << fig.bones[i]->gameObject().name;
  for (eng::Body* b : fig.ragdoll->bodies()) EXPECT_FALSE(b->kinematic || b->gravity);
}

TEST(Ragdoll, FreezesWhereItLies) {
  Fixture f;
  f.floor();
  Figure fig = figure(f, {0, 0, 0});
  f.step();
  fig.ragdoll->fall({0, 0, -12});
  f.step(40);  // still tumbling
  fig.ragdoll->freeze();
  // One step lets the freeze take hold before the snapshot. From there on the positions must match
  // exactly, not just closely.
  f.step();
  snapshot(fig);
  f.step(30);
  for (std::size_t i = 0; i < fig.bones.size(); ++i) EXPECT_EQ(fig.bones[i]->position(), fig.rest[i]);
  for (eng::Body* b : fig.ragdoll->bodies()) EXPECT_TRUE(b->kinematic);
}

TEST(Ragdoll, KeepsABoneBodyTheDataGaveAndWarnsAboutAMissingParent) {
  Fixture f;
  Figure fig = figure(f, {0, 0, 0});
  // Added before the first step, so the ragdoll finds a body on the head when it sets up its own.
  // It must use that one and add no collider to it.
  auto& own = fig.bones[2]->gameObject().addComponent<eng::Body>();  // the head brings its own
  own.mass = 4;
  // Points the left arm at an object that is not among the ragdoll's bones, so there is no body to
  // join it to. This must give a warning.
  fig.ragdoll->bones[3].parent = &f.object("Elsewhere", {5, 5, 5}).transform();
  f.step();
  EXPECT_EQ(fig.ragdoll->bodies()[2], &own);
  EXPECT_EQ(fig.bones[2]->gameObject().components<eng::Collider>().size(), 0u);
  EXPECT_TRUE(f.engine.log().contains(eng::LogLevel::Warning, "without a body"));
}

}  // namespace
