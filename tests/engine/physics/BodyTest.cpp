/*
 * Runs rigid bodies through falling, pushing, teleporting, layer filtering and template copying,
 * and judges them by where their transforms end up. The crates are built before the first step,
 * which starts the scene and brings them into the world with the fields set so far. Changes made
 * after that go through setters or the transform, or wait for the next step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using physics_test::Fixture;

// Builds a cube with edges of 0.5, so its centre rests at y = 0.25 on a floor whose top is at 0.
// Set the mass and other fields before the first step to have them count from the start.
eng::Body& crate(Fixture& f, eng::Vec3 at, float mass = 1.0f) {
  eng::GameObject& go = f.object("Crate", at);
  f.box(go, {0.5f, 0.5f, 0.5f});
  auto& b = go.addComponent<eng::Body>();
  b.mass = mass;
  return b;
}

TEST(Body, FallsRestsOnTheFloorAndSleeps) {
  Fixture f;
  f.floor();
  eng::Body& b = crate(f, {0, 3, 0});
  // Falling 2.75 units takes about 0.75 s, or 38 steps of 0.02 s. The rest of the 200 gives the
  // crate time to settle and fall asleep.
  f.step(200);
  EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(b.transform().position().x, 0.0f, 0.01f);
  EXPECT_TRUE(b.sleeping());
}

TEST(Body, VelocityImpulseAndTheGravityFlag) {
  Fixture f;
  eng::Body& b = crate(f, {0, 3, 0}, 2.0f);
  b.gravity = false;
  f.step();
  b.setVelocity({1, 0, 0});
  f.step(50);  // one second
  EXPECT_NEAR(b.transform().position().x, 1.0f, 0.02f);
  EXPECT_NEAR(b.transform().position().y, 3.0f, 1e-4f);
  b.setVelocity({0, 0, 0});
  b.applyImpulse({0, 0, 4});  // 2 units/s for a mass of 2
  EXPECT_NEAR(b.velocity().z, 2.0f, 1e-4f);
  b.setGravity(true);
  // Half a second of free fall is about 1.2 units, so the 0.25 asked for below leaves a wide
  // margin.
  f.step(25);
  EXPECT_LT(b.transform().position().y, 3.0f - 0.25f);
}

TEST(Body, KinematicFollowsItsTransformAndPushes) {
  Fixture f;
  f.floor();
  eng::Body& rest = crate(f, {0, 0.25f, 0});
  eng::Body& pusher = crate(f, {-2, 0.25f, 0});
  pusher.setKinematic(true);
  f.step(20);
  // 50 moves of 0.04 bring the pusher from x = -2 to 0. The crates touch at 0.5 between centres,
  // so the resting one must give way towards x = 0.5.
  for (int i = 0; i < 50; ++i) {
    pusher.transform().translate({0.04f, 0, 0});  // as an animation would
    f.step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);
  EXPECT_GT(rest.transform().position().x, 0.3f);
  // Let go, it falls from where it is; held again, it stays.
  pusher.transform().setPosition({-3, 2, 0});
  pusher.setKinematic(false);
  f.step(10);
  EXPECT_LT(pusher.transform().position().y, 1.9f);
  pusher.kinematic = true;  // a field written directly counts from the next step
  f.step();
  // Taken after the step that picks up the field; a position read before it could still change.
  const eng::Vec3 held = pusher.transform().position();
  f.step(10);
  EXPECT_EQ(pusher.transform().position(), held);
}

TEST(Body, MovingADynamicBodysTransformTeleportsIt) {
  Fixture f;
  f.floor();
  eng::Body& b = crate(f, {0, 0.25f, 0});
  f.step(10);
  b.transform().setPosition({5, 0.25f, 5});
  f.step();
  EXPECT_NEAR(b.transform().position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-3f);
}

TEST(Body, IgnoredLayersPassThroughAndBadMassFallsBackToOne) {
  Fixture f(R"({"physics": {"ignore": [[0, 4]], "gravity": [0, -20, 0]}})");
  f.floor();
  eng::Body& ghost = crate(f, {0, 1, 0}, -3.0f);
  ghost.gameObject().layer = 4;
  // 0.6 s at 20 units/s² is a drop of about 3.6, from y = 1 to well below the floor. A crate
  // stopped by the floor would stay near 0.25.
  f.step(30);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_FLOAT_EQ(ghost.mass, 1.0f);
  EXPECT_TRUE(f.engine.log().contains(eng::LogLevel::Warning, "mass above 0"));
  EXPECT_EQ(f.world().gravity(), eng::Vec3(0, -20, 0));
}

TEST(Body, CopiesOfATemplateEachGetTheirOwnBody) {
  Fixture f;
  f.floor();
  eng::Body& proto = crate(f, {0, 0, 0});
  proto.gameObject().setActive(false);  // a template: never in the world itself
  f.step();
  EXPECT_FALSE(proto.inWorld());
  eng::GameObject& a = f.scene->instantiate(proto.gameObject(), {0, 2, 0}, eng::Quat(1, 0, 0, 0));
  eng::GameObject& b = f.scene->instantiate(proto.gameObject(), {3, 4, 0}, eng::Quat(1, 0, 0, 0));
  a.setActive(true);
  b.setActive(true);
  f.step(20);
  // Both copies are still in the air after 20 steps. Removing one must not disturb the fall of the
  // other.
  f.scene->destroy(&a);
  f.step(100);
  EXPECT_TRUE(b.component<eng::Body>()->inWorld());
  EXPECT_NE(b.component<eng::Body>(), &proto);
  EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(b.transform().position().x, 3.0f, 0.01f);
  EXPECT_FALSE(a.component<eng::Body>());  // destroyed with its object
}

}  // namespace
