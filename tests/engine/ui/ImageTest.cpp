// Images: fill held in 0..1, opacity and its cross-fade on game time, data errors.
#include "UiWorld.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"

using eng::Vec4;
using eng::ui::Bounds;
using eng::ui::FillDirection;
using eng::ui::Image;
using testing_support::rectAt;
using testing_support::UiWorld;

namespace {

// Each test builds its own world, so opacity and fill changes never leak into the next one. The
// bar starts half filled from the right, with a colour alpha of 0x80, and the expected numbers
// below rest on both.
struct ImageWorld : UiWorld {
  ImageWorld() {
    load(
        R"([{"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Bar", "components": [)" +
        rectAt(0, 0, 200, 20) +
        R"(, {"type": "Image", "sprite": "health", "color": "#ff000080", "fill": 0.5, "fillDirection": "rightToLeft"}]}]}])");
  }
  Image& bar() { return at<Image>("/Canvas/Bar"); }
};

TEST(Image, FillIsHeldWithinZeroAndOneAndDrawnFromItsSide) {
  ImageWorld w;
  EXPECT_EQ(w.bar().sprite().name, "health");
  // Filling from the right keeps the right end: half of 200 is 100, so the part spans x 100 to 200
  // at full height.
  EXPECT_EQ(w.bar().filledPart(Bounds{{0, 0}, {200, 20}}), (Bounds{{100, 0}, {200, 20}}));
  w.bar().setFill(1.3f);
  EXPECT_FLOAT_EQ(w.bar().fill(), 1.0f);
  w.bar().setFill(-0.2f);
  EXPECT_FLOAT_EQ(w.bar().fill(), 0.0f);
  w.bar().setFillDirection(FillDirection::BottomToTop);
  w.bar().setFill(0.25f);
  // A vertical fill cuts the height and keeps the width: a quarter of 20 is 5, measured up from
  // the bottom edge at y = 0.
  EXPECT_EQ(w.bar().filledPart(Bounds{{0, 0}, {200, 20}}), (Bounds{{0, 0}, {200, 5}}));
}

TEST(Image, CrossFadeRunsOnGameTime) {
  ImageWorld w;
  w.tick();
  w.bar().setOpacity(1.0f);
  w.bar().crossFadeOpacity(0.0f, 2.0f);
  // Each tick is 0.02 s, so 50 ticks are half of the 2 s fade and the opacity is half way from 1
  // to 0.
  w.ticks(50);  // 1 s
  EXPECT_NEAR(w.bar().opacity(), 0.5f, 1e-4f);
  EXPECT_TRUE(w.bar().fading());
  // The drawn alpha is the product of the colour's own alpha, 128 / 255, and the opacity, about
  // 0.25; a fade leaves the colour itself alone.
  EXPECT_NEAR(w.bar().drawColor().a, 0.5f * 128.0f / 255.0f, 1e-4f);
  w.engine.clock().holds.hold(nullptr, "test");  // paused game time: the fade waits
  // Had the fade kept running, these 0.5 s would have brought the opacity down to 0.25.
  w.ticks(25);
  EXPECT_NEAR(w.bar().opacity(), 0.5f, 1e-4f);
  w.engine.clock().holds.release(nullptr, "test");
  // The second left over from before the pause finishes the fade, so it must end on exactly 0.
  w.ticks(50);
  EXPECT_FLOAT_EQ(w.bar().opacity(), 0.0f);
  EXPECT_FALSE(w.bar().fading());
  w.bar().crossFadeOpacity(1.0f, 0.5f);
  w.ticks(10);
  w.bar().setOpacity(0.3f);  // at once, ending the fade
  // The interrupted fade had 0.3 s to go. One more second would have carried it to 1.0 if
  // setOpacity had not ended it.
  w.ticks(50);
  EXPECT_FLOAT_EQ(w.bar().opacity(), 0.3f);
}

TEST(Image, TheDrawListFollowsTreeOrderAndSkipsWhatIsOff) {
  UiWorld w;
  w.load(R"([{"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
    {"name": "Panel", "components": [)" +
         rectAt(0, 0, 100, 100) + R"(, {"type": "Image"}, {"type": "Label", "text": "<b>A</b>"}],
     "children": [{"name": "Icon", "components": [)" +
         rectAt(10, 10, 20, 20) + R"(, {"type": "Image", "enabled": false}]}]},
    {"name": "Hidden", "active": false, "components": [)" +
         rectAt(0, 0, 10, 10) + R"(, {"type": "Image"}]},
    {"name": "Top", "components": [)" +
         rectAt(0, 0, 10, 10) + R"(, {"type": "Image", "sprite": "x"}]}]}])");
  w.tick();
  std::vector<eng::ui::UiDrawItem> items;
  eng::ui::gatherUi(w.scene(), items);
  // The three are Panel's image, Panel's label and Top's image. Icon's image is disabled and
  // Hidden is inactive, so neither adds an item.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object, &w.object("/Canvas/Panel"));
  EXPECT_EQ(items[1].kind, eng::ui::UiDrawItem::Kind::Label);
  // The tags are parsed away: the marked-up letter becomes a single bold run.
  ASSERT_EQ(items[1].runs->size(), 1u);
  EXPECT_TRUE((*items[1].runs)[0].bold);
  EXPECT_EQ(items[2].sprite, "x");
}

TEST(Image, AnUnknownFillDirectionRefusesTheLevel) {
  UiWorld w;
  const std::string m = w.refusal(R"([{"name": "I", "components": [{"type": "Image", "fillDirection": "sideways"}]}])");
  EXPECT_NE(m.find("fillDirection: expected one of \"leftToRight\", \"rightToLeft\""), std::string::npos) << m;
}

}  // namespace
