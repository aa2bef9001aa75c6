// The orbit camera: placed behind its target after every frame, turned by drags on its pad
// or by the mouse, its pitch clamped, its angles smoothed as one 3-component value; the
// splash text in the GUI box.
#include <cmath>

#include "engine/Math.h"
#include "engine/ui/Gui.h"
#include "player/controlpad.h"
#include "player/mycamera.h"
#include "tests/support/PlayerWorld.h"

using eng::Vec2;
using eng::Vec3;
using eng::input::InputState;
using playertest::Options;
using playertest::PlayerWorld;

namespace {

Options padCamera() {
  Options o;
  o.camera = "\"isPC\": false, \"isAndroid\": true";
  return o;
}

// Inside the pad (the right side of the screen), and outside everything.
const Vec2 kInPad{900, 300};
const Vec2 kNowhere{400, 650};

void expectBehindTarget(PlayerWorld& w) {
  eng::Transform& cam = w.object("/Kamera").transform();
  const Vec3 target = w.object("/Viking/LookPoint").transform().position();
  const Vec3 expected = target - cam.forward() * w.camera().cameradistance;
  EXPECT_NEAR(glm::length(cam.position() - expected), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(target - cam.position()), cam.forward()), 1.0f, 1e-5f);
}

TEST(Camera, SitsBehindItsTargetAfterEveryFrame) {
  PlayerWorld w;
  w.tick();
  expectBehindTarget(w);
  w.object("/Viking").transform().setPosition({4, 0, 7});
  w.tick();
  expectBehindTarget(w);
}

struct SmoothCase {
  const char* name;
  Vec3 from;
  float pitch, yaw;
  Vec3 after;  // after one 0.02 s frame: the 3-component smooth-damp over 0.18 s
};

class Smoothing : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(Smoothing, MovesTheAnglesAsOneValueWithoutWrapping) {
  const SmoothCase& c = GetParam();
  PlayerWorld w;
  w.camera().targetRotation = c.from;
  w.camera().Xaxis = c.pitch;
  w.camera().Yaxis = c.yaw;
  w.tick();
  EXPECT_NEAR(w.camera().targetRotation.x, c.after.x, 1e-3f) << c.name;
  EXPECT_NEAR(w.camera().targetRotation.y, c.after.y, 1e-3f) << c.name;
  EXPECT_NEAR(w.camera().targetRotation.z, 0.0f, 1e-6f) << c.name;
  EXPECT_NEAR(eng::deltaAngle(w.object("/Kamera").transform().eulerAngles().y, c.after.y), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Frames, Smoothing,
                         ::testing::Values(SmoothCase{"pitch_from_rest", {0, 0, 0}, 18, 0, {0.378922f, 0, 0}},
                                           // The short way would go down through 0; the camera goes up numerically.
                                           SmoothCase{"yaw_the_long_way", {0, 10, 0}, 0, 350, {0, 17.157423f, 0}},
                                           SmoothCase{"at_rest_stays", {10, 400, 0}, 10, 400, {10, 400, 0}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Pad, ADragInsideThePadTurnsTheCamera) {
  PlayerWorld w(padCamera());
  w.tick([](InputState& in) { in.touchBegin(1, kInPad); });
  EXPECT_TRUE(w.pad().isdragging);
  const float yaw = w.camera().Yaxis;
  const float pitch = w.camera().Xaxis;
  w.tick([](InputState& in) { in.touchMove(1, kInPad + Vec2(40, 0)); });
  EXPECT_EQ(w.pad().Inputvector(), Vec2(1, 0)) << "a unit direction, whatever the drag speed";
  EXPECT_FLOAT_EQ(w.camera().Yaxis, yaw + 2.3f);
  w.tick([](InputState& in) { in.touchMove(1, kInPad + Vec2(40, 5)); });
  EXPECT_EQ(w.pad().Inputvector(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(w.camera().Xaxis, pitch - 2.3f);
  w.tick();  // the finger is held still
  EXPECT_EQ(w.pad().Inputvector(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(w.camera().Yaxis, yaw + 2.3f);
}

TEST(Pad, ATouchOutsideThePadDoesNotTurnTheCamera) {
  PlayerWorld w(padCamera());
  const float yaw = w.camera().Yaxis;
  w.tick([](InputState& in) { in.touchBegin(1, kNowhere); });
  w.ticks(10, [](InputState& in) { in.touchMove(1, in.touches()[0].position + Vec2(30, 0)); });
  EXPECT_FALSE(w.pad().isdragging);
  EXPECT_EQ(w.pad().Inputvector(), Vec2(0, 0));
  EXPECT_EQ(w.camera().Yaxis, yaw);
}

TEST(Pad, ADragThatLeavesThePadKeepsItsLastDirectionUntilAStillTouchInside) {
  PlayerWorld w(padCamera());
  w.tick([](InputState& in) { in.touchBegin(1, kInPad); });
  w.tick([](InputState& in) { in.touchMove(1, kInPad + Vec2(-30, 0)); });
  w.tick([](InputState& in) { in.touchMove(1, kNowhere); });
  w.tick([](InputState& in) { in.touchMove(1, kNowhere + Vec2(0, 30)); });
  EXPECT_EQ(w.pad().Inputvector(), Vec2(-1, 0));
  // Lifted outside: no longer dragging, and the last direction stays in force.
  w.tick([](InputState& in) { in.touchEnd(1, kNowhere); });
  EXPECT_FALSE(w.pad().isdragging);
  const float yaw = w.camera().Yaxis;
  w.ticks(5);
  EXPECT_FLOAT_EQ(w.camera().Yaxis, yaw - 5 * 2.3f);
  // The next touch held still on the pad clears it.
  w.tick([](InputState& in) { in.touchBegin(2, kInPad); });
  w.tick();
  EXPECT_EQ(w.pad().Inputvector(), Vec2(0, 0));
}

TEST(Pitch, NeverSettlesBeyondItsLimits) {
  for (const float dir : {-1.0f, 1.0f}) {
    Options o;
    o.camera = "\"isPC\": true, \"isAndroid\": false";
    PlayerWorld w(o);
    w.input.setAxis("Mouse Y", dir);  // up looks down: the pitch falls as the mouse rises
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 200; ++i) {
      w.tick();
      lowest = std::min(lowest, w.camera().Xaxis);
      highest = std::max(highest, w.camera().Xaxis);
    }
    // Within a frame the wanted pitch may lie beyond the limit by that frame's input.
    EXPECT_GE(lowest, -40.0f - 2.3f - 1e-4f);
    EXPECT_LE(highest, 80.0f + 2.3f + 1e-4f);
    w.input.clearAxis("Mouse Y");
    w.ticks(150);
    const float settled = w.camera().targetRotation.x;
    EXPECT_NEAR(settled, dir > 0 ? -40.0f : 80.0f, 1e-2f);
  }
}

TEST(Pitch, PadAndMouseAddUpWhenBothAreOn) {
  Options o;
  o.camera = "\"isPC\": true, \"isAndroid\": true";
  PlayerWorld w(o);
  w.tick([](InputState& in) { in.touchBegin(1, kInPad); });
  const float yaw = w.camera().Yaxis;
  w.input.setAxis("Mouse X", 0.5f);
  w.tick([](InputState& in) { in.touchMove(1, kInPad + Vec2(10, 0)); });
  EXPECT_FLOAT_EQ(w.camera().Yaxis, yaw + 2.3f + 0.5f * 2.3f);
}

TEST(Camera, SwitchedOffItLeavesTheCameraAloneAndComesBackBehindTheTarget) {
  PlayerWorld w;
  w.ticks(60);
  const Vec3 angles = w.camera().targetRotation;
  eng::Transform& cam = w.object("/Kamera").transform();
  w.camera().setEnabled(false);
  cam.setPosition({50, 20, 50});
  cam.setEulerAngles({0, 123, 0});
  w.ticks(10);
  EXPECT_EQ(cam.position(), Vec3(50, 20, 50));
  EXPECT_TRUE(w.gui.boxes().empty()) << "no splash box while off";
  w.camera().setEnabled(true);
  w.tick();
  EXPECT_NEAR(glm::length(w.camera().targetRotation - angles), 0.0f, 1e-3f);
  expectBehindTarget(w);
}

// What is in the way: the ground under a camera pitched fully up, a wall behind the player, a
// tree crown (a trigger on the camera's blocker layer). The camera keeps to the line from its
// target, short of the obstacle, and eases back out once the way is clear.
Options obstacle(const std::string& object) {
  Options o;
  o.objects = object;
  return o;
}

float heightAboveGround(PlayerWorld& w) { return w.object("/Kamera").transform().position().y; }

TEST(Camera, PitchedFullyUpItStaysAboveTheGroundOnItsLine) {
  PlayerWorld w;
  w.camera().Xaxis = w.camera().Rotmin;
  w.ticks(120);
  EXPECT_NEAR(w.camera().targetRotation.x, w.camera().Rotmin, 0.1f);
  EXPECT_GT(heightAboveGround(w), 0.1f) << "the sky is never seen from under the ground";
  EXPECT_LT(w.camera().pulledDistance(), w.camera().cameradistance);
  eng::Transform& cam = w.object("/Kamera").transform();
  const Vec3 target = w.object("/Viking/LookPoint").transform().position();
  EXPECT_NEAR(glm::dot(glm::normalize(target - cam.position()), cam.forward()), 1.0f, 1e-5f);
}

class InTheWay : public ::testing::TestWithParam<const char*> {};

TEST_P(InTheWay, PullsTheCameraInAndLetsItEaseBackOut) {
  PlayerWorld w(obstacle(GetParam()));
  w.ticks(30);
  const float free = w.camera().cameradistance;
  const float in = w.camera().pulledDistance();
  EXPECT_LT(in, free - 0.5f);
  const Vec3 target = w.object("/Viking/LookPoint").transform().position();
  EXPECT_NEAR(glm::length(w.object("/Kamera").transform().position() - target), in, 1e-3f);
  w.object("/Engel").setActive(false);
  w.tick();
  const float first = w.camera().pulledDistance();
  EXPECT_GT(first, in);
  EXPECT_LT(first, free - 0.1f) << "eased, not jumped";
  w.ticks(100);
  EXPECT_NEAR(w.camera().pulledDistance(), free, 1e-3f);
  expectBehindTarget(w);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, InTheWay,
    ::testing::Values(
        R"({ "name": "Engel", "position": [0, 1.6, -2], "components": [ { "type": "BoxCollider", "size": [6, 6, 0.4] } ] })",
        R"({ "name": "Engel", "layer": 8, "position": [0, 1.6, -2],
             "components": [ { "type": "SphereCollider", "radius": 1.0, "trigger": true } ] })"),
    [](const ::testing::TestParamInfo<const char*>& i) { return i.index == 0 ? "Wall" : "TreeCrown"; });

TEST(Camera, ASoldierBetweenItAndThePlayerDoesNotPullItIn) {
  PlayerWorld w(obstacle(
      R"({ "name": "Engel", "position": [0, 0, -2], "components": [ { "type": "Body", "kinematic": true },
           { "type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "centre": [0, 0.9, 0] } ] })"));
  w.ticks(30);
  EXPECT_NEAR(w.camera().pulledDistance(), w.camera().cameradistance, 1e-3f);
}

TEST(Splash, RevealsTheStudioNameInTheGuiBoxOverThreeSeconds) {
  PlayerWorld w;
  w.ticks(75);
  ASSERT_EQ(w.gui.boxes().size(), 1u);
  const std::string half = w.gui.boxes()[0].text;
  EXPECT_EQ(half.size(), 9u) << half;
  EXPECT_NE(half, "ZUV GAMES") << "still scrambling half-way";
  EXPECT_EQ(half[0], 'Z');
  w.ticks(76);
  ASSERT_EQ(w.gui.boxes().size(), 1u);
  EXPECT_EQ(w.gui.boxes()[0].text, "ZUV GAMES");
  EXPECT_EQ(w.camera().gozukenYazi, "ZUV GAMES");
  w.ticks(50);
  EXPECT_EQ(w.gui.boxes()[0].text, "ZUV GAMES") << "the text stays";
}

}  // namespace
