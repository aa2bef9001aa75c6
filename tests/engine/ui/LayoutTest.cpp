// Widgets are laid out in reference units and scaled to the screen.
#include "UiWorld.h"

#include "engine/ui/Rect.h"
#include "engine/ui/Root.h"

using eng::Vec2;
using eng::ui::Bounds;
using eng::ui::Rect;
using testing_support::UiWorld;

namespace {

// A 1280 x 720 root with a 200 x 100 corner panel 20 units in from the bottom right, and a
// child stretched over it with a 10 unit inset.
constexpr const char* kLevel = R"([
  {"name": "Canvas", "components": [{"type": "UiRoot", "referenceResolution": [1280, 720], "match": 0}],
   "children": [
     {"name": "Corner", "components": [{"type": "Rect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                         "size": [200, 100], "offset": [-20, 20]}],
      "children": [{"name": "Inset", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                      "size": [-20, -20]}]}]},
     {"name": "Full", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}]}
])";

struct ScreenCase {
  Vec2 screen;
  float scale;
  Bounds corner, inset, full;
};

class Layout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Layout, ScalesTheReferenceLayoutToTheScreen) {
  const ScreenCase& c = GetParam();
  UiWorld w(c.screen);
  w.load(kLevel);
  EXPECT_FLOAT_EQ(w.at<eng::ui::Root>("/Canvas").scale(), c.scale);
  // The reference layout does not depend on the screen's size, only on its shape.
  EXPECT_EQ(w.at<Rect>("/Canvas/Corner").layout(), (Bounds{{1060, 20}, {1260, 120}}));
  EXPECT_EQ(w.at<Rect>("/Canvas/Corner").screenBounds(), c.corner);
  EXPECT_EQ(w.at<Rect>("/Canvas/Corner/Inset").screenBounds(), c.inset);
  EXPECT_EQ(w.at<Rect>("/Canvas/Full").screenBounds(), c.full);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    ::testing::Values(
        ScreenCase{{1280, 720}, 1.0f, {{1060, 20}, {1260, 120}}, {{1070, 30}, {1250, 110}}, {{0, 0}, {1280, 720}}},
        ScreenCase{{2560, 1440}, 2.0f, {{2120, 40}, {2520, 240}}, {{2140, 60}, {2500, 220}}, {{0, 0}, {2560, 1440}}}));

TEST(Layout, AnotherShapeFollowsTheMatchedSideAndTheEdges) {
  UiWorld w({640, 720});  // half as wide: matched on width, the scale is 0.5 and the root is 1280 x 1440 units
  w.load(kLevel);
  EXPECT_FLOAT_EQ(w.at<eng::ui::Root>("/Canvas").scale(), 0.5f);
  EXPECT_EQ(w.at<Rect>("/Canvas/Corner").screenBounds(), (Bounds{{530, 10}, {630, 60}}));
  EXPECT_EQ(w.at<Rect>("/Canvas/Full").screenBounds(), (Bounds{{0, 0}, {640, 720}}));
}

TEST(Layout, ABadReferenceResolutionFallsBackWithAWarning) {
  UiWorld w({2560, 1440});
  w.load(R"([{"name": "Canvas", "components": [{"type": "UiRoot", "referenceResolution": [0, 720]}]}])");
  EXPECT_FLOAT_EQ(w.at<eng::ui::Root>("/Canvas").scale(), 2.0f);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "reference resolution must be positive"));
}

}  // namespace
