// The immediate-mode GUI keeps the boxes of the current GUI pass only.
#include "UiWorld.h"

#include "engine/ui/Gui.h"

using eng::ui::Bounds;
using testing_support::UiWorld;

namespace {

struct Splash : eng::Component {
  std::string text = "ZUV";
  // The first box has no bounds and is placed by the GUI, while the second keeps the bounds it is
  // given.
  void onGui() override {
    eng::ui::gui(*this).box(text);
    eng::ui::gui(*this).box(Bounds{{10, 10}, {110, 40}}, "fixed");
  }
};

TEST(Gui, BoxesOfTheCurrentPassLaidOutFromTheTopLeft) {
  UiWorld w;
  // The type is registered before the load because the level names it.
  w.engine.types().add<Splash>("Splash");
  w.load(R"([{"name": "Camera", "components": [{"type": "Splash"}]}])");
  w.ticks(3);
  const auto& boxes = w.gui.boxes();
  ASSERT_EQ(boxes.size(), 2u);  // this pass's, not three passes' worth
  EXPECT_EQ(boxes[0].text, "ZUV");
  // Y grows upwards, so the top edge is at 720 - 4 = 716, a margin of 4 as on the left.
  EXPECT_FLOAT_EQ(boxes[0].bounds.max.y, 720.0f - 4.0f);
  EXPECT_FLOAT_EQ(boxes[0].bounds.min.x, 4.0f);
  EXPECT_GT(boxes[0].bounds.size().x, 0.0f);
  EXPECT_EQ(boxes[1].bounds, (Bounds{{10, 10}, {110, 40}}));

  w.scene().findComponent<Splash>()->setEnabled(false);
  w.tick();
  EXPECT_TRUE(w.gui.boxes().empty());
}

TEST(Gui, StackedBoxesGoDownAndTextSizeCountsCharacters) {
  eng::ui::Gui g;
  g.beginPass({800, 600});
  g.box("one");
  g.box("two\nlines");
  ASSERT_EQ(g.boxes().size(), 2u);
  EXPECT_LT(g.boxes()[1].bounds.max.y, g.boxes()[0].bounds.min.y);
  // The first text has 4 characters but 6 bytes in UTF-8, so sizing by bytes would make it wider.
  EXPECT_EQ(eng::ui::Gui::textSize("Işık", 20.0f), eng::ui::Gui::textSize("abcd", 20.0f));
  EXPECT_FLOAT_EQ(eng::ui::Gui::textSize("a\nb", 20.0f).y, 2.0f * eng::ui::Gui::textSize("a", 20.0f).y);
}

}  // namespace
