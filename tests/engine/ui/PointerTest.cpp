// Pointer events on widgets and the screen-point-in-rectangle test.
#include "Counter.h"
#include "UiWorld.h"

#include "engine/ui/Rect.h"

using eng::Vec2;
using eng::input::InputState;
using eng::ui::Rect;
using testing_support::PointerLog;
using testing_support::rectAt;
using testing_support::UiWorld;

namespace {

// A point in screen pixels and whether the pad should contain it.
struct PointCase {
  Vec2 point;
  bool inside;
};

class PointInRect : public ::testing::TestWithParam<PointCase> {};

// A rectangle from (100, 100) to (300, 200) in reference units, on a screen twice the
// reference size: (200, 200) to (600, 400) in pixels.
TEST_P(PointInRect, TestsScreenPointsAgainstTheScaledRectangle) {
  // The screen is twice the reference size on both sides, so the pad's units are doubled before
  // they are compared with a point in pixels.
  UiWorld w({2560, 1440});
  w.load(R"([{"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
    {"name": "Pad", "components": [)" +
         rectAt(100, 100, 200, 100) + "]}]}]");
  EXPECT_EQ(w.at<Rect>("/Canvas/Pad").containsScreenPoint(GetParam().point), GetParam().inside)
      << GetParam().point.x << ", " << GetParam().point.y;
}

// Points on the edges and corners count as inside, and half a pixel beyond does not. The point
// (150, 150) would be inside the unscaled rectangle but is outside the scaled one, so it catches a
// test that forgets the scale.
INSTANTIATE_TEST_SUITE_P(Points, PointInRect,
                         ::testing::Values(PointCase{{400, 300}, true}, PointCase{{200, 200}, true},
                                           PointCase{{600, 400}, true}, PointCase{{600, 300}, true},
                                           PointCase{{199.5f, 300}, false}, PointCase{{600.5f, 300}, false},
                                           PointCase{{400, 199}, false}, PointCase{{400, 401}, false},
                                           PointCase{{150, 150}, false}, PointCase{{-1, -1}, false}));

// A pad with a pointer log under a second, overlapping picture that is drawn after it.
struct PadWorld : UiWorld {
  // The flags are written into the level text, so each world starts in its final state. The pad's
  // image has zero alpha yet still takes the pointer, so being invisible does not stop a hit. The
  // two rectangles share x from 500 to 640 and y from 0 to 300.
  PadWorld(bool overlayActive, bool overlayHits) {
    engine.types().add<PointerLog>("PointerLog");
    load(R"([{"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Pad", "components": [)" +
         rectAt(0, 0, 640, 720) + R"(, {"type": "Image", "color": [1, 1, 1, 0]},
                                      {"type": "PointerLog"}]},
      {"name": "Overlay", "active": )" +
         std::string(overlayActive ? "true" : "false") + R"(, "components": [)" + rectAt(500, 0, 300, 300) +
         R"(, {"type": "Image", "hitTarget": )" + (overlayHits ? "true" : "false") +
         R"(}, {"type": "PointerLog"}]}]}])");
    // The scene gets one tick before any press, because a finger already down when a scene starts
    // is ignored.
    tick();
  }
  // The log is looked up anew on each call, so after another load this gives the new pad's
  // entries. A reference kept from before the load must not be used.
  std::vector<PointerLog::Entry>& pad() { return at<PointerLog>("/Canvas/Pad").entries; }
  std::vector<PointerLog::Entry>& overlay() { return at<PointerLog>("/Canvas/Overlay").entries; }
};

TEST(Pointer, DownAndUpReachTheComponentsOfTheObjectHit) {
  PadWorld w(false, true);
  w.tick([](InputState& in) { in.touchBegin(3, {100, 200}); });
  // The move and the idle tick after it add no entries to the log, but the move does change the
  // position from which the next delta is measured.
  w.tick([](InputState& in) { in.touchMove(3, {120, 210}); });
  w.tick();
  w.tick([](InputState& in) { in.touchEnd(3, {700, 600}); });  // lifted off the pad: the up still comes here
  auto& log = w.pad();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].what, 'd');
  EXPECT_EQ(log[0].event.id, 3);
  EXPECT_EQ(log[0].event.position, Vec2(100, 200));
  EXPECT_EQ(log[0].event.over, &w.object("/Canvas/Pad"));
  EXPECT_EQ(log[1].what, 'u');
  EXPECT_EQ(log[1].event.position, Vec2(700, 600));
  // The delta is counted from the last known position, not from the press: 700 - 120 = 580 and 600
  // - 210 = 390.
  EXPECT_EQ(log[1].event.delta, Vec2(580, 390));
  // The event goes to the object that was pressed, while over tells what lies under the pointer
  // now. At (700, 600) that is nothing, since the pad ends at x = 640 and the overlay is inactive.
  EXPECT_EQ(log[1].event.over, nullptr);
  EXPECT_FALSE(log[1].event.cancelled);
}

struct StackCase {
  const char* name;
  bool overlayActive, overlayHits;
  bool padGetsIt;
};

// Runs one press against each combination of overlay flags.
class Stacking : public ::testing::TestWithParam<StackCase> {};

TEST_P(Stacking, TheTopmostActiveHitTargetTakesThePointer) {
  const StackCase& c = GetParam();
  PadWorld w(c.overlayActive, c.overlayHits);
  w.tick([](InputState& in) { in.touchBegin(1, {550, 100}); });  // where both overlap
  EXPECT_EQ(w.pad().size(), c.padGetsIt ? 1u : 0u) << c.name;
  // The direct query must name the same object that received the event, so the two ways of finding
  // a target agree.
  EXPECT_EQ(w.ui().hitTest({550, 100}), &w.object(c.padGetsIt ? "/Canvas/Pad" : "/Canvas/Overlay")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Stacking,
                         ::testing::Values(StackCase{"overlay_on_top", true, true, false},
                                           StackCase{"overlay_inactive", false, true, true},
                                           StackCase{"overlay_not_a_hit_target", true, false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Pointer, TheMouseIsAPointerOfItsOwn) {
  PadWorld w(false, true);
  // Position and button change in the same tick, and the press must already use the new position
  // to land on the pad.
  w.tick([](InputState& in) {
    in.setMousePosition({50, 60});
    in.setMouseButton(0, true);
  });
  w.tick([](InputState& in) { in.setMouseButton(0, false); });
  ASSERT_EQ(w.pad().size(), 2u);
  EXPECT_EQ(w.pad()[0].event.id, eng::ui::kMousePointerId);
  EXPECT_EQ(w.pad()[1].what, 'u');
}

TEST(Pointer, AFingerDownBeforeTheSceneStartedIsIgnoredUntilLifted) {
  PadWorld w(false, true);
  w.tick([](InputState& in) { in.touchBegin(1, {100, 100}); });
  ASSERT_EQ(w.pad().size(), 1u);
  // Replaces the scene while finger 1 is still held. The new pad gets neither the move nor the
  // lift of that press, and only a fresh touch with the same id reaches it.
  w.load(R"([{"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Pad", "components": [)" +
         rectAt(0, 0, 640, 720) + R"(, {"type": "Image"}, {"type": "PointerLog"}]}]}])");
  w.tick([](InputState& in) { in.touchMove(1, {110, 100}); });
  w.tick([](InputState& in) { in.touchEnd(1, {110, 100}); });
  EXPECT_TRUE(w.pad().empty());
  w.tick([](InputState& in) { in.touchBegin(1, {100, 100}); });
  EXPECT_EQ(w.pad().size(), 1u);
}

TEST(Pointer, ATouchDownAndUpWithinOneTickStillPressesAndLifts) {
  PadWorld w(false, true);
  // Both events arrive before the tick handles input. Each keeps its own position, so the down is
  // reported at x = 10 and the up at x = 20 instead of the pair cancelling out or sharing one
  // place.
  w.tick([](InputState& in) {
    in.touchBegin(2, {10, 10});
    in.touchEnd(2, {20, 10});
  });
  ASSERT_EQ(w.pad().size(), 2u);
  EXPECT_EQ(w.pad()[0].event.position, Vec2(10, 10));
  EXPECT_EQ(w.pad()[1].event.position, Vec2(20, 10));
}

}  // namespace
