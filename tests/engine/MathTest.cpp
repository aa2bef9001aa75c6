/*
 * Checks the damping, angle and Euler helpers against hand-worked values, limits and round trips.
 * A damping call returns the new value and writes the new velocity back through its argument, so a
 * test sets the velocity first and can check both results. Rotations are compared as rotations and
 * not as angle triples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math.h"

namespace {

// Hand-computed with T = 0.5, dt = 0.02: omega = 4, x = 0.08,
// e = 1 / (1 + 0.08 + 0.48*0.0064 + 0.235*0.000512) = 0.923112...
TEST(SmoothDamp, MatchesTheHandComputedStep) {
  float v = 0.0f;
  const float out = eng::smoothDamp(0.0f, 10.0f, v, 0.5f, 0.02f);
  // change = -10, tmp = (0 + 4 * -10) * 0.02 = -0.8
  // v = (0 - 4 * -0.8) * e = 3.2 e; out = 10 + (-10 - 0.8) e = 10 - 10.8 e
  const double e = 1.0 / (1.0 + 0.08 + 0.48 * 0.0064 + 0.235 * 0.000512);
  EXPECT_NEAR(out, 10.0 - 10.8 * e, 1e-5);
  EXPECT_NEAR(v, 3.2 * e, 1e-5);
}

TEST(SmoothDamp, LandsOnTheTargetInsteadOfOvershooting) {
  // A large velocity towards the target would carry it past: it stops on the target.
  float v = 100.0f;
  // Compared exactly, since landing means returning the target itself with the velocity cleared.
  // The mirrored call below covers movement downwards.
  EXPECT_EQ(eng::smoothDamp(0.0f, 1.0f, v, 0.3f, 0.02f), 1.0f);
  EXPECT_EQ(v, 0.0f);
  v = -100.0f;
  EXPECT_EQ(eng::smoothDamp(0.0f, -1.0f, v, 0.3f, 0.02f), -1.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST(SmoothDamp, SmoothingTimeHasAFloor) {
  float v = 0.0f;
  const float out = eng::smoothDamp(0.0f, 1.0f, v, 0.0f, 0.02f);  // taken as 0.0001 s: no division by zero
  EXPECT_TRUE(std::isfinite(out) && std::isfinite(v));
  EXPECT_NEAR(out, 1.0f, 1e-3f);
}

struct AngleCase {
  // Direction is a sign, so multiplying it by the movement gives a positive number when the turn
  // goes the right way.
  float current, target, expectedDirection;  // +1 turns up, -1 turns down
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.current << " to " << c.target; }

class AngleShortWay : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleShortWay, TurnsTheShortWayRound) {
  const auto c = GetParam();
  float v = 0.0f;
  const float out = eng::smoothDampAngle(c.current, c.target, v, 0.1f, 0.02f);
  // For 350 to 10 the result must lie above 350: the angle runs on past 360 instead of restarting
  // at 0.
  EXPECT_GT((out - c.current) * c.expectedDirection, 0.0f);
  EXPECT_LT(std::abs(out - c.current), 180.0f);
}

// 170 to -170 is 20 degrees up through 180, not 340 down. 720 to 700 shows that angles beyond one
// full turn work too.
INSTANTIATE_TEST_SUITE_P(Cases, AngleShortWay,
                         ::testing::Values(AngleCase{350.0f, 10.0f, +1}, AngleCase{10.0f, 350.0f, -1},
                                           AngleCase{170.0f, -170.0f, +1}, AngleCase{0.0f, 90.0f, +1},
                                           AngleCase{720.0f, 700.0f, -1}));

TEST(SmoothDamp, VectorFormIsNotWrapped) {
  eng::Vec3 v{0.0f};
  const eng::Vec3 out = eng::smoothDamp(eng::Vec3{0, 350, 0}, eng::Vec3{0, 370, 0}, v, 0.18f, 0.02f);
  EXPECT_GT(out.y, 350.0f);  // towards 370 numerically, not the short way to 10
  // At 50 units a second, 0.02 s would cover a whole unit, far past 0.1, so the vector form must
  // stop on the target as well.
  eng::Vec3 v2{50.0f, 0.0f, 0.0f};
  EXPECT_EQ(eng::smoothDamp(eng::Vec3{0}, eng::Vec3{0.1f, 0, 0}, v2, 0.18f, 0.02f), (eng::Vec3{0.1f, 0, 0}));
}

TEST(Euler, RoundTripsThroughQuaternions) {
  const eng::Vec3 cases[] = {{0, 0, 0}, {30, 45, 10}, {350, 270, 5}, {10, 180, 0}, {80, 10, 20}};
  for (const auto& c : cases) {
    const eng::Vec3 back = eng::eulerFromQuat(eng::quatFromEuler(c));
    const eng::Quat a = eng::quatFromEuler(c), b = eng::quatFromEuler(back);
    // One rotation can have several Euler triples, so the quaternions are compared. The absolute
    // value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
  }
  // Yaw 90 turns forward (+Z) to +X.
  const eng::Vec3 f = eng::quatFromEuler({0, 90, 0}) * eng::kForward;
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  // Angles come back in the positive turn: -90 is read as 270.
  EXPECT_NEAR(eng::eulerFromQuat(eng::quatFromEuler({0, -90, 0})).y, 270.0f, 1e-3f);
}

}  // namespace
