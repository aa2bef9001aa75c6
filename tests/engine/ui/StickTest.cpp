// The on-screen stick: direction from a press and drag, dead zone, axes and snapping.
#include "UiWorld.h"

#include "engine/ui/Stick.h"

#include <cmath>

using eng::Vec2;
using eng::input::InputState;
using eng::ui::Rect;
using eng::ui::Stick;
using eng::ui::StickAxes;
using testing_support::rectAt;
using testing_support::UiWorld;

namespace {

// A 200 x 200 stick centred on (200, 200) with a handle that travels half the radius.
struct StickWorld : UiWorld {
  // The offset 100 plus half the size 200 puts the centre at 200 on both axes and makes the radius
  // 100. The handle is found by its full path, so renaming an object here means changing "handle"
  // too.
  StickWorld() {
    load(R"([{"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Stick", "components": [)" +
         rectAt(100, 100, 200, 200) + R"(, {"type": "Image"},
         {"type": "Stick", "handleRange": 0.5, "handle": "/Canvas/Stick/Handle"}],
       "children": [{"name": "Handle", "components": [{"type": "Rect", "size": [60, 60]}, {"type": "Image"}]}]}]}])");
    tick();
  }
  Stick& stick() { return at<Stick>("/Canvas/Stick"); }
  // Presses at the centre and drags to `angle` degrees (0 right, 90 up) at `length` radii.
  void push(float angleDegrees, float length) {
    // The 100 below is the stick's radius, so a length of 1 lands on the rim and 3 far outside it:
    // 90 degrees at length 3 is the point (200, 500).
    const float a = angleDegrees * eng::kDegToRad;
    const Vec2 to = Vec2(200, 200) + Vec2(std::cos(a), std::sin(a)) * (100.0f * length);
    // Press and move go into separate ticks under the same finger id, 7. A test that lifts the
    // finger must use that id as well.
    tick([](InputState& in) { in.touchBegin(7, {200, 200}); });
    tick([&](InputState& in) { in.touchMove(7, to); });
  }
};

// One row of the table: where to push, how the stick is set up, and the axes expected from it.
// `deadZone` is measured in radii, like `length`.
struct PushCase {
  const char* name;
  float angle, length;
  bool snapX, snapY;
  StickAxes axes;
  float deadZone;
  float h, v;
};

class StickPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(StickPush, GivesTheExpectedAxes) {
  const PushCase& c = GetParam();
  StickWorld w;
  // The settings go in before the push, so that both of its ticks run under them.
  w.stick().setSnap(c.snapX, c.snapY);
  w.stick().setAxes(c.axes);
  w.stick().setDeadZone(c.deadZone);
  w.push(c.angle, c.length);
  // A tolerance is needed because the push point comes from sine and cosine: the cosine of 90
  // degrees is not exactly 0 in floats.
  EXPECT_NEAR(w.stick().horizontal(), c.h, 1e-4f) << c.name;
  EXPECT_NEAR(w.stick().vertical(), c.v, 1e-4f) << c.name;
}

// Half a radius at 45 degrees: each axis gets 0.5 x 0.7071, about 0.354.
const float kHalfDiagonal = 0.5f * std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, StickPush,
    ::testing::Values(
        PushCase{"full_right", 0, 1, false, false, StickAxes::Both, 0, 1, 0},
        PushCase{"half_diagonal", 45, 0.5f, false, false, StickAxes::Both, 0, kHalfDiagonal, kHalfDiagonal},
        PushCase{"beyond_the_rim_is_held_at_1", 90, 3, false, false, StickAxes::Both, 0, 0, 1},
        PushCase{"snapped_diagonal", 45, 0.5f, true, true, StickAxes::Both, 0, 1, 1},
        PushCase{"snapped_20_degrees_is_right", 20, 0.3f, true, true, StickAxes::Both, 0, 1, 0},
        PushCase{"snapped_30_degrees_is_diagonal", 30, 0.3f, true, true, StickAxes::Both, 0, 1, 1},
        PushCase{"snap_on_one_axis_only", 160, 0.5f, true, false, StickAxes::Both, 0, -1,
                 0.5f * std::sin(20 * eng::kDegToRad)},
        PushCase{"snapped_single_axis_is_the_sign", 80, 0.2f, true, false, StickAxes::Horizontal, 0, 1, 0},
        PushCase{"vertical_only", 30, 1, false, false, StickAxes::Vertical, 0, 0, 0.5f},
        PushCase{"inside_the_dead_zone", 200, 0.1f, true, true, StickAxes::Both, 0.2f, 0, 0},
        PushCase{"outside_the_dead_zone", 270, 0.3f, false, false, StickAxes::Both, 0.2f, 0, -0.3f}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Stick, TheHandleFollowsAndEverythingIsBackAtRestWhenLifted) {
  StickWorld w;
  w.push(0, 1);
  // At the rim the handle has moved handleRange x radius = 0.5 x 100 = 50 units, not the 100 the
  // finger did.
  EXPECT_EQ(w.at<Rect>("/Canvas/Stick/Handle").offset(), Vec2(50, 0));
  w.tick([](InputState& in) { in.touchEnd(7, {300, 200}); });
  EXPECT_EQ(w.stick().direction(), Vec2(0));
  EXPECT_EQ(w.at<Rect>("/Canvas/Stick/Handle").offset(), Vec2(0));
}

TEST(Stick, SwitchedOffWhilePushedItLetsGo) {
  StickWorld w;
  w.push(90, 1);
  w.stick().setEnabled(false);
  // No tick runs in between: switching the stick off must itself clear the direction and the
  // press, without waiting for the finger to lift.
  EXPECT_EQ(w.stick().direction(), Vec2(0));
  EXPECT_FALSE(w.stick().pressed());
}

}  // namespace
