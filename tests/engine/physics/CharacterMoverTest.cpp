/*
 * Drives CharacterMover over floors, walls, steps, ramps and a triangle mesh, and checks where its
 * feet end up and which contacts it reports. A test builds the scene, takes one step so that
 * everything joins the world, then calls the mover's move methods itself, with a physics step
 * after each round of walking. The distances follow from speed times kDt, so they hold only while
 * kDt equals the fixed step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using physics_test::Fixture;

constexpr float kDt = 0.02f;
const eng::Vec3 kGravity{0, -9.81f, 0};

// A 2-unit capsule of radius 0.5 standing on its object's origin.
eng::CharacterMover& hero(Fixture& f, eng::Vec3 feet) {
  eng::GameObject& go = f.object("Hero", feet);
  auto& m = go.addComponent<eng::CharacterMover>();
  // Lifts the capsule by half its height, so the object's position is the point under its feet.
  // The feet() helper depends on this.
  m.centre = {0, 1, 0};
  return m;
}

eng::Vec3 feet(const eng::CharacterMover& m) { return m.transform().position(); }

// The player's way of walking: a move by the displacement, then one with gravity.
void walk(Fixture& f, eng::CharacterMover& m, eng::Vec3 velocity, int steps) {
  for (int i = 0; i < steps; ++i) {
    // move takes a displacement, so the velocity is scaled by kDt here; moveWithGravity is given
    // the acceleration as it is. The gravity move comes last, so onGround() after a walk tells of
    // the ground and not of the sideways move.
    m.move(velocity * kDt);
    m.moveWithGravity(kGravity);
    f.step();
  }
}

TEST(CharacterMover, FallsAndLandsOnTheGroundWithoutSinking) {
  Fixture f;
  f.floor();
  auto& m = hero(f, {0, 5, 0});
  f.step();
  float lowest = 5.0f;
  for (int i = 0; i < 120; ++i) {
    m.moveWithGravity(kGravity);
    f.step();
    // Sampled after each step, so a dip below the floor during the landing is caught even if the
    // mover is pushed out again later.
    lowest = std::min(lowest, feet(m).y);
  }
  EXPECT_TRUE(m.onGround());
  EXPECT_NEAR(feet(m).y, 0.0f, m.skin + 1e-3f);
  EXPECT_GE(lowest, 0.0f);
  EXPECT_TRUE(m.lastContacts() & eng::kTouchedBelow);
  EXPECT_FLOAT_EQ(m.fallSpeed(), 0.0f);
}

TEST(CharacterMover, SlidesAlongAWall) {
  Fixture f;
  f.floor();
  eng::GameObject& wall = f.object("Wall", {1.5f, 1.5f, 0});  // its face at x = 1
  f.box(wall, {1, 3, 20});
  auto& m = hero(f, {0, 0, 0});
  f.step();
  // The speed of 4 splits into about 2.83 along x and z. In one second the mover could go 2.83
  // along the wall, while x must stop at 0.5: the face at 1 less the radius.
  walk(f, m, glm::normalize(eng::Vec3(1, 0, 1)) * 4.0f, 50);
  EXPECT_LE(feet(m).x, 0.5f);
  EXPECT_GT(feet(m).x, 0.4f);
  EXPECT_GT(feet(m).z, 2.0f);  // kept going along the wall
  EXPECT_TRUE(m.onGround());
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, ClimbsOnlyStepsUpToItsStepHeight) {
  const StepCase& c = GetParam();
  Fixture f;
  f.floor();
  eng::GameObject& step = f.object("Step", {0, c.height * 0.5f, 4});  // from z = 2 on
  f.box(step, {6, c.height, 4});
  auto& m = hero(f, {0, 0, 0});
  m.maxStepHeight = 0.3f;
  f.step();
  // A climber gets near z = 4.8, still on top of the step, which ends at z = 6. A blocked one
  // stops at about 1.5, the face at 2 less the radius.
  walk(f, m, {0, 0, 3}, 80);  // 4.8 units
  EXPECT_TRUE(m.onGround());
  if (c.climbs) {
    EXPECT_GT(feet(m).z, 4.0f);
    EXPECT_NEAR(feet(m).y, c.height, m.skin + 0.01f);
  } else {
    EXPECT_LT(feet(m).z, 1.55f);
    EXPECT_NEAR(feet(m).y, 0.0f, m.skin + 0.01f);
    // Pushes once more by one step's distance, as the walk ended with a gravity move and its
    // contacts are not those of the face.
    EXPECT_TRUE(m.move({0, 0, 0.06f}) & eng::kTouchedSide);
  }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"AtTheLimit", 0.28f, true},
                                           StepCase{"TooHigh", 0.45f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class Slopes : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(Slopes, WalksUpOnlySlopesWithinItsLimit) {
  const SlopeCase& c = GetParam();
  Fixture f;
  f.floor();
  // A ramp rising along +z from z = 2: a long box pitched up, sunk so its near end meets the floor.
  eng::GameObject& ramp = f.object("Ramp", {0, 0, 0});
  const float rad = c.degrees * eng::kDegToRad;
  // Puts the upper near edge of the box, (0.5, -5) in its own y and z, exactly at y = 0, z = 2
  // after the pitch. At 25 degrees the centre comes to about y = 1.66, z = 6.74.
  ramp.transform().setPosition(
      {0, 5 * std::sin(rad) - 0.5f * std::cos(rad), 2 + 5 * std::cos(rad) + 0.5f * std::sin(rad)});
  ramp.transform().setEulerAngles({-c.degrees, 0, 0});
  f.box(ramp, {6, 1, 10});
  auto& m = hero(f, {0, 0, 0});
  m.maxSlope = 45.0f;
  f.step();
  walk(f, m, {0, 0, 3}, 80);  // 2.8 units along the ramp's foot
  // At 25 degrees, 2.8 units measured along the slope still rise by about 1.18.
  if (c.climbs) EXPECT_GT(feet(m).y, 1.0f);
  else EXPECT_LT(feet(m).y, 0.35f);  // a step's worth at most
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 25.0f, true}, SlopeCase{"Steep", 60.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CharacterMover, WalksOverTriangleMeshGround) {
  Fixture f;
  // A 20 x 20 floor of two triangles with a gentle hump (a 0.5 high ridge across z = 4..8).
  auto mesh = std::make_shared<eng::TriangleMesh>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 4}, {10, 0, 4},   {-10, 0.5f, 6},
                    {10, 0.5f, 6}, {-10, 0, 8},  {10, 0, 8},  {-10, 0, 10}, {10, 0, 10}};
  // The vertices form five rows of two, and each band joins two rows with two triangles. The order
  // a, a + 2, a + 1 makes their normals point up; band 0 gives 0, 2, 1 and 1, 2, 3.
  for (int band = 0; band < 4; ++band) {
    const int a = band * 2;
    mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  f.object("Ground", {0, 0, 0}).addComponent<eng::MeshCollider>().mesh = mesh;
  auto& m = hero(f, {0, 1, 0});
  f.step();
  float highest = 0.0f;
  for (int i = 0; i < 150; ++i) {  // 9 units, short of the far edge
    walk(f, m, {0, 0, 3}, 1);
    highest = std::max(highest, feet(m).y);
    ASSERT_GT(feet(m).y, -1e-3f) << "sank at step " << i;
  }
  EXPECT_GT(feet(m).z, 8.5f);
  EXPECT_GT(highest, 0.4f);  // went over the ridge
  EXPECT_NEAR(feet(m).y, 0.0f, m.skin + 0.01f);
  EXPECT_TRUE(m.onGround());
}

TEST(CharacterMover, NeverTunnelsThroughAThinWall) {
  Fixture f;
  f.floor();
  eng::GameObject& wall = f.object("Wall", {0, 1.5f, 5});
  f.box(wall, {10, 3, 0.05f});
  auto& m = hero(f, {0, 0, 0});
  f.step();
  // The wall is 0.05 thick, so a test of the end position alone would find nothing in the way. The
  // path itself has to be swept.
  m.move({0, 0, 40});  // one huge move
  EXPECT_LT(feet(m).z, 5.0f - m.radius + 1e-3f);
  EXPECT_TRUE(m.lastContacts() & eng::kTouchedSide);
  walk(f, m, {0, 0, 300}, 10);  // 6 units a step
  EXPECT_LT(feet(m).z, 5.0f - m.radius + 1e-3f);
  EXPECT_GT(feet(m).z, 5.0f - m.radius - 0.1f);
}

TEST(CharacterMover, PassesThroughTriggersAndItsOwnColliders) {
  Fixture f;
  f.floor();
  eng::GameObject& gate = f.object("Gate", {0, 1, 3});
  f.box(gate, {4, 2, 1}, true);
  auto& m = hero(f, {0, 0, 0});
  // Wider than the capsule, whose diameter is 1, so the mover would be stuck inside it if its own
  // colliders counted.
  f.box(m.gameObject(), {1.2f, 2, 1.2f}).centre = {0, 1, 0};  // the hero's own box
  eng::GameObject& sword = f.object("Sword", {0, 1, 0.6f}, &m.transform());
  f.box(sword, {0.1f, 0.1f, 1.0f});  // carried in front of it
  f.step();
  walk(f, m, {0, 0, 3}, 120);
  // 120 steps of 0.06 make 7.2 units, so next to nothing may be lost at the gate.
  EXPECT_GT(feet(m).z, 7.0f);
}

TEST(CharacterMover, BlocksOtherMoversAndNothingRunsWhenOff) {
  Fixture f;
  f.floor();
  auto& a = hero(f, {0, 0, 0});
  eng::GameObject& other = f.object("Other", {0, 0, 3});
  auto& b = other.addComponent<eng::CharacterMover>();
  b.centre = {0, 1, 0};
  f.step();
  walk(f, a, {0, 0, 3}, 40);
  EXPECT_LT(feet(a).z, 2.0f + 1e-3f);  // capsules of radius 0.5 meet 1 apart
  a.setEnabled(false);
  EXPECT_EQ(a.move({0, 0, 1}), eng::kTouchedNothing);
  EXPECT_LT(feet(a).z, 2.0f + 1e-3f);
}

}  // namespace
