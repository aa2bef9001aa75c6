// Sliders: dragged by a finger, set by path, change listeners bound in data and by code.
#include "Counter.h"
#include "UiWorld.h"

#include "engine/ui/Slider.h"

using eng::input::InputState;
using eng::ui::Rect;
using eng::ui::Slider;
using testing_support::Counter;
using testing_support::rectAt;
using testing_support::UiWorld;

namespace {

// A 400 unit slider from x = 100 to 500, range 0..2, with a fill bar.
struct SliderWorld : UiWorld {
  // The text in extra is spliced into the Slider's JSON after the fill path, so it must start with
  // a comma. Counter has to be registered before load, because the level names that type.
  explicit SliderWorld(const std::string& extra = "") {
    engine.types().add<Counter>("Counter");
    load(R"([{"name": "Game", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
        {"name": "Volume", "components": [)" +
         rectAt(100, 100, 400, 40) + R"(, {"type": "Image"},
           {"type": "Slider", "min": 0, "max": 2, "value": 1, "fill": "/Canvas/Volume/Fill")" +
         extra + R"(,
            "onChange": [{"target": "/Game", "component": "Counter", "op": "Hit"}]}],
         "children": [{"name": "Fill", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}]}]}])");
    tick();
  }
  Slider& slider() { return at<Slider>("/Canvas/Volume"); }
};

TEST(Slider, ADragSetsTheValueAlongTheSliderAndNotifies) {
  SliderWorld w;
  std::vector<float> seen;
  // This listener sits beside the onChange binding from the level data, so one drag checks both:
  // seen records the values and Counter the number of calls.
  w.slider().addListener(nullptr, [&](float v) { seen.push_back(v); });
  EXPECT_FLOAT_EQ(w.at<Rect>("/Canvas/Volume/Fill").anchorMax().x, 0.5f);  // shown from the start
  // x = 200 is 100 units into the 400 unit slider, and a quarter of the range 0..2 is 0.5. In the
  // same way x = 400 gives 0.75 x 2 = 1.5.
  w.tick([](InputState& in) { in.touchBegin(1, {200, 120}); });            // a quarter along
  w.tick([](InputState& in) { in.touchMove(1, {400, 300}); });             // off the slider: still dragging
  w.tick([](InputState& in) { in.touchMove(1, {900, 300}); });             // beyond the end: held at max
  w.tick([](InputState& in) { in.touchEnd(1, {900, 300}); });
  // Lifting the finger where the last move left it changes no value, so there is no fourth notice.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.5f, 2.0f}));
  EXPECT_EQ(w.at<Counter>("/Game").hits, 3);
  EXPECT_FLOAT_EQ(w.at<Rect>("/Canvas/Volume/Fill").anchorMax().x, 1.0f);
}

TEST(Slider, SetByPathAsADragWouldAndOnlyWhenUsable) {
  SliderWorld w;
  // The number is a value in the slider's own range, not a fraction of it: 0.25 stays 0.25
  // although the range ends at 2.
  EXPECT_TRUE(w.ui().setSlider("/Canvas/Volume", 0.25f));
  EXPECT_FLOAT_EQ(w.slider().value(), 0.25f);
  EXPECT_EQ(w.at<Counter>("/Game").hits, 1);
  EXPECT_TRUE(w.ui().setSlider("/Canvas/Volume", 0.25f));  // no change: no notice
  EXPECT_EQ(w.at<Counter>("/Game").hits, 1);
  w.slider().setInteractable(false);
  // A slider that is not interactable and a path that names nothing both answer false, and the
  // value stays as it was.
  EXPECT_FALSE(w.ui().setSlider("/Canvas/Volume", 1.0f));
  EXPECT_FALSE(w.ui().setSlider("/Canvas/Nothing", 1.0f));
  EXPECT_FLOAT_EQ(w.slider().value(), 0.25f);
}

TEST(Slider, WholeNumbersAndABackwardRange) {
  SliderWorld whole(R"(, "wholeNumbers": true)");
  whole.slider().setValue(1.6f);
  // 1.6 is rounded to the nearest whole number, not cut down to 1.
  EXPECT_FLOAT_EQ(whole.slider().value(), 2.0f);

  SliderWorld backward(R"(, "direction": "rightToLeft")");
  backward.tick([](InputState& in) { in.touchBegin(1, {200, 120}); });
  // The touch is a quarter along from the left, which is three quarters from the right, where this
  // slider starts: 0.75 x 2 = 1.5.
  EXPECT_FLOAT_EQ(backward.slider().value(), 1.5f);

  UiWorld bad;
  bad.load(R"([{"name": "S", "components": [{"type": "Rect"}, {"type": "Slider", "min": 5, "max": 1, "value": 3}]}])");
  bad.tick();
  // A max below min does not refuse the level: the value settles on min, here 5 rather than the 3
  // in the data, and a warning is logged.
  EXPECT_FLOAT_EQ(bad.at<Slider>("/S").value(), 5.0f);
  EXPECT_TRUE(bad.engine.log().contains(eng::LogLevel::Warning, "is below min"));
}

}  // namespace
