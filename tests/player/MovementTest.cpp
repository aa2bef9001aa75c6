// Walking: the stick or the keyboard turns the player towards the pushed direction as seen
// from the camera, the short way round, and moves him at the eased speed.
#include <cmath>

#include "engine/Math.h"
#include "engine/anim/StateMachine.h"
#include "engine/ui/Button.h"
#include "player/JoystickPlayerExample.h"
#include "player/mycamera.h"
#include "tests/support/PlayerWorld.h"

using eng::Vec2;
using eng::Vec3;
using playertest::Options;
using playertest::PlayerWorld;

namespace {

// The camera looks along `yaw` from the start (no swing in from the level's first angles).
Options facing(float cameraYaw, std::string player = "\"isPC\": false, \"isAndroid\": true") {
  Options o;
  // std::to_string writes six decimals, so a yaw of 90 gives the JSON field "Yaxis": 90.000000.
  o.camera = "\"Yaxis\": " + std::to_string(cameraYaw);
  o.player = std::move(player);
  return o;
}

// Makes targetRotation agree with Xaxis and Yaxis, so no gap is left to ease across while a
// heading relative to the camera is measured. Call it after the world is built and before the
// first tick.
void settleCamera(PlayerWorld& w) { w.camera().targetRotation = {w.camera().Xaxis, w.camera().Yaxis, 0.0f}; }

// Drops the height, so that settling onto the ground adds nothing to a measured distance or
// direction.
Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

struct WalkCase {
  const char* name;
  float cameraYaw;
  bool keyboard;
  Vec2 push;      // stick push, or the keyboard axes
  float heading;  // expected yaw of the player, degrees
};

// Carries a WalkCase to the TEST_P below, which runs as Directions/Walk. The plain TEST(Walk, ...)
// cases derive from ::testing::Test and not from this class.
class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, TurnsAndMovesRelativeToTheCameraYaw) {
  const WalkCase& c = GetParam();
  PlayerWorld w(facing(c.cameraYaw,
                       c.keyboard ? "\"isPC\": true, \"isAndroid\": false" : "\"isPC\": false, \"isAndroid\": true"));
  settleCamera(w);
  eng::Transform& t = w.object("/Viking").transform();
  Vec3 start{0.0f};
  // Half a second to turn, then a second of walking.
  if (c.keyboard) {
    w.input.setAxis("Horizontal", c.push.x);
    w.input.setAxis("Vertical", c.push.y);
    w.ticks(25);
    // Taken after the turn: the curved path walked while turning would pull the measured direction
    // off the heading.
    start = t.position();
    w.ticks(50);
  } else {
    w.holdStick(c.push, 25);
    start = t.position();
    w.ticks(50);
  }
  // Compared through deltaAngle because the same heading may be read back a full turn away, such
  // as 300 for an expected -60.
  EXPECT_NEAR(eng::deltaAngle(c.heading, t.eulerAngles().y), 0.0f, 0.01f) << c.name;
  EXPECT_NEAR(t.eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(eng::deltaAngle(0.0f, t.eulerAngles().z)), 0.0f, 1e-3f);
  const Vec3 travelled = flat(t.position() - start);
  // Fatal on purpose: normalising a zero vector below would give NaN. A second at the starting top
  // speed of 2 or more covers this distance.
  ASSERT_GT(glm::length(travelled), 2.0f) << c.name;
  // Yaw 0 points along +z and 90 along +x, hence sine for x and cosine for z. A dot product above
  // 0.9999 allows about 0.8 degrees of error.
  const Vec3 heading(std::sin(c.heading * eng::kDegToRad), 0.0f, std::cos(c.heading * eng::kDegToRad));
  EXPECT_GT(glm::dot(glm::normalize(travelled), heading), 0.9999f) << c.name;
}

// Each expected heading is the camera yaw plus the angle of the push, clockwise from up: 30 with a
// push to the left gives 30 - 90 = -60, and -400 with a push to the right gives -310, the same as
// 50. The names become test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Directions, Walk,
                         ::testing::Values(WalkCase{"stick_up_is_the_camera_yaw", 0, false, {0, 1}, 0},
                                           WalkCase{"stick_right_is_90_more", 0, false, {1, 0}, 90},
                                           WalkCase{"stick_up_under_a_turned_camera", 90, false, {0, 1}, 90},
                                           WalkCase{"stick_left_under_a_turned_camera", 30, false, {-1, 0}, -60},
                                           WalkCase{"stick_down_left_diagonal", 0, false, {-0.7071f, -0.7071f}, -135},
                                           WalkCase{"keys_forward_under_a_turned_camera", 45, true, {0, 1}, 45},
                                           WalkCase{"keys_back_and_left", 0, true, {-1, -1}, -135},
                                           WalkCase{"keys_right_under_a_camera_past_a_turn", -400, true, {1, 0}, -310}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Walk, TurnsTheShortWayRound) {
  // Heading 10, wanted 300: the way down through 0 is 70 degrees, the other way 290.
  Options o = facing(0, "\"isPC\": true, \"isAndroid\": false");
  o.playerYaw = 10;
  PlayerWorld w(o);
  settleCamera(w);
  w.tick();
  // The axes (-0.866, 0.5) form a unit push 60 degrees left of forward, which under camera yaw 0
  // asks for -60, the same as 300.
  w.input.setAxis("Horizontal", -std::sin(60 * eng::kDegToRad));
  w.input.setAxis("Vertical", std::cos(60 * eng::kDegToRad));
  w.tick();
  // The angle smooth-damp from 10 towards -60 over 0.2 s, one 0.02 s step from rest.
  EXPECT_NEAR(w.object("/Viking").transform().eulerAngles().y, 8.79156f, 1e-3f);
  // Five steps, 0.1 s in all, leave the turn under way: a negative difference proves the
  // direction, and staying above -70 proves that it has not overshot.
  w.ticks(4);
  const float turned = eng::deltaAngle(10.0f, w.object("/Viking").transform().eulerAngles().y);
  EXPECT_LT(turned, 0.0f);
  EXPECT_GT(turned, -70.0f);
}

TEST(Walk, SpeedEasesWithTheSmoothDampAndTheTopSpeedCreepsUp) {
  PlayerWorld w(facing(0, "\"isPC\": true, \"isAndroid\": false"));
  settleCamera(w);
  w.tick();
  // Read after one idle tick, so that only the three pushed steps count as travel.
  const Vec3 start = w.object("/Viking").transform().position();
  w.input.setAxis("Vertical", 1.0f);
  // currentSpeed: smooth-damp towards walkSpeed over 0.1 s; walkSpeed then moves 2% of the
  // way to 6 (one step of 0.02 s).
  const float speeds[] = {0.123123f, 0.387374f, 0.694911f};
  // walkSpeed starts at 2: 2 + 0.02 * (6 - 2) = 2.08, then 2.08 + 0.02 * 3.92 = 2.1584. The first
  // currentSpeed eases towards the 2 from before this change, so swapping the two updates would
  // alter the speeds.
  const float walk[] = {2.08f, 2.1584f, 2.235232f};
  float travelled = 0.0f;
  for (int i = 0; i < 3; ++i) {
    w.tick();
    EXPECT_NEAR(w.player().currentSpeed, speeds[i], 1e-4f) << "step " << i + 1;
    EXPECT_NEAR(w.player().walkSpeed, walk[i], 1e-4f) << "step " << i + 1;
    // Each step moves at the speed just computed in that step, so the three add up to about
    // 0.0241.
    travelled += speeds[i] * 0.02f;
  }
  const Vec3 moved = w.object("/Viking").transform().position() - start;
  EXPECT_NEAR(moved.z, travelled, 1e-4f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
}

TEST(Walk, APartialPushGivesTheSameTopSpeedAsAFullOne) {
  float speed[2] = {};
  const float pushes[2] = {0.3f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    // A new world for each push, so the second run does not start with the speed of the first.
    PlayerWorld w(facing(0));
    settleCamera(w);
    w.holdStick({0.0f, pushes[i]}, 20);
    // The push arrives unscaled, so the equal speeds below come from the speed rule and not from a
    // stick that reports every push as full.
    EXPECT_NEAR(w.player().input.y, pushes[i], 1e-4f);
    speed[i] = w.player().currentSpeed;
  }
  // Rules out a match between two players who never got going.
  EXPECT_GT(speed[0], 1.5f);
  EXPECT_FLOAT_EQ(speed[0], speed[1]);
}

TEST(Walk, AtRestTheSpeedDiesAwayTheHeadingStaysAndTheDrawButtonIsUsable) {
  PlayerWorld w(facing(0));
  settleCamera(w);
  eng::ui::Button& draw = *w.object("/DrawCanvas/Draw").component<eng::ui::Button>();
  w.holdStick({1, 0}, 40);
  EXPECT_FALSE(draw.interactable()) << "the draw button waits while the stick is pushed";
  // About 90 by now. A released stick taken for a push at angle 0 would turn him back towards the
  // camera yaw, which the later comparison would catch.
  const float heading = w.object("/Viking").transform().eulerAngles().y;
  w.releaseStick();
  w.ticks(50);
  EXPECT_LT(w.player().currentSpeed, 1e-3f);
  EXPECT_TRUE(draw.interactable());
  EXPECT_NEAR(w.object("/Viking").transform().eulerAngles().y, heading, 1e-3f);
  const Vec3 at = w.object("/Viking").transform().position();
  // At under 0.001 per second, 0.2 s adds at most 0.0002, well inside the tolerance.
  w.ticks(10);
  EXPECT_NEAR(glm::length(w.object("/Viking").transform().position() - at), 0.0f, 1e-3f);
}

TEST(Walk, WithBothSwitchesOnTheStickOverridesTheKeyboard) {
  PlayerWorld w(facing(0, "\"isPC\": true, \"isAndroid\": true"));
  settleCamera(w);
  w.input.setAxis("Horizontal", 1.0f);
  w.holdStick({0, 1}, 60);
  // Exact equality: the keyboard's 1 on x must be replaced, not added to the stick or blended with
  // it.
  EXPECT_EQ(w.player().input, Vec2(0, 1));
  EXPECT_NEAR(eng::deltaAngle(0.0f, w.object("/Viking").transform().eulerAngles().y), 0.0f, 0.05f);
}

TEST(Walk, TheMoverKeepsThePlayerOnTheGround) {
  Options o = facing(0, "\"isPC\": true, \"isAndroid\": false");
  // Starts 1.5 above the ground; the 100 ticks give him 2 s to come down while walking.
  o.playerPosition = "[0, 1.5, 0]";
  PlayerWorld w(o);
  w.input.setAxis("Vertical", 1.0f);
  w.ticks(100);
  EXPECT_NEAR(w.object("/Viking").transform().position().y, 0.0f, 0.1f);
}

TEST(Hold, ADialogStopsThePlayerAtOnceAndResetsTheMachine) {
  PlayerWorld w(facing(0));
  settleCamera(w);
  w.holdStick({1, 0}, 10);
  // The flag has to be up first, or finding it down later would prove nothing.
  ASSERT_TRUE(w.machine().getBool("kos"));
  eng::Transform& t = w.object("/Viking").transform();
  const Vec3 at = t.position();
  const float yaw = t.eulerAngles().y;
  // The flag is static, so it belongs to the class and not to this player; it is cleared again
  // below.
  JoystickPlayerExample::gamedialogjoys = true;
  // Pushes up instead of right, so a stick that still got through would show as a turn as well as
  // a move.
  w.holdStick({0, 1}, 20);
  // Compared exactly, because the speed he had gained must not carry him even one step further.
  EXPECT_EQ(t.position(), at);
  EXPECT_EQ(t.eulerAngles().y, yaw);
  EXPECT_FALSE(w.machine().getBool("kos"));
  EXPECT_EQ(w.machine().stateName(), "idle");
  JoystickPlayerExample::gamedialogjoys = false;
  // The stick is still held from the earlier call, so clearing the flag alone must set him
  // walking.
  w.ticks(10);
  EXPECT_TRUE(w.machine().getBool("kos")) << "released, the held stick counts again";
  EXPECT_GT(glm::length(t.position() - at), 0.01f);
}

}  // namespace
