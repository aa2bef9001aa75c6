// Panels that open over the HUD: drawn above it whatever their place in the tree, and, when
// modal, the only thing the pointer reaches.
#include <gtest/gtest.h>

#include "Counter.h"
#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Slider.h"

using testing_support::Counter;
using testing_support::rectAt;
using testing_support::UiWorld;

namespace {

std::string button(const char* name, float x, float y, const char* op) {
  return std::string(R"({"name": ")") + name + R"(", "components": [)" + rectAt(x, y, 200, 80) +
         R"(, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Game", "component": "Counter", "op": ")" +
         op + R"("}]}]})";
}

// The panel comes first in the tree, the HUD after it (so tree order alone would draw the HUD
// over the panel); a message, not modal, sits over both.
std::string level(bool modal) {
  return std::string(R"([
    {"name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Panels", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Shop", "active": false, "components": [{"type": "Overlay", "order": 10, "modal": )") +
         (modal ? "true" : "false") + R"(}, )" + rectAt(0, 0, 640, 720) + R"(, {"type": "Image"}],
       "children": [)" +
         button("Close", 50, 50, "Other") + R"(]},
      {"name": "Note", "active": false, "components": [{"type": "Overlay", "order": 30, "modal": false}, )" +
         rectAt(0, 0, 1280, 40) + R"(, {"type": "Image", "hitTarget": false}]},
      {"name": "Dead", "active": false, "components": [{"type": "Overlay", "order": 40, "hidesBelow": true}, )" +
         rectAt(0, 0, 1280, 720) + R"(, {"type": "Image"}]}]},
    {"name": "Hud", "components": [{"type": "UiRoot"}], "children": [)" +
         button("Attack", 50, 50, "Hit") + ", " + button("Potion", 900, 300, "Hit") + R"(]}
  ])";
}

struct PanelWorld : UiWorld {
  explicit PanelWorld(bool modal) {
    engine.types().add<Counter>("Counter");
    load(level(modal));
    tick();
  }
  Counter& counter() { return at<Counter>("/Game"); }
  void tap(eng::Vec2 at) {
    tick([&](eng::input::InputState& in) { in.touchBegin(1, at); });
    tick([&](eng::input::InputState& in) { in.touchEnd(1, at); });
  }
  std::vector<std::string> drawn() {
    std::vector<eng::ui::UiDrawItem> items;
    eng::ui::gatherUi(scene(), items);
    std::vector<std::string> names;
    for (const auto& i : items) {
      const std::string name = i.object ? i.object->name : "(shade)";
      if (names.empty() || names.back() != name) names.push_back(name);
    }
    return names;
  }
};

TEST(Overlay, AnOpenPanelDrawsAboveTheHudAndAloneTakesThePointer) {
  PanelWorld w(true);
  EXPECT_EQ(w.drawn(), (std::vector<std::string>{"Attack", "Potion"}));
  w.tap({150, 90});
  EXPECT_EQ(w.counter().hits, 1) << "closed, the HUD reacts";

  w.object("/Panels/Shop").setActive(true);
  w.object("/Panels/Note").setActive(true);
  // What the modal panel covers lies under a shade.
  EXPECT_EQ(w.drawn(), (std::vector<std::string>{"Attack", "Potion", "(shade)", "Shop", "Close", "Note"}));
  w.tap({150, 90});  // the panel's own button, over the HUD's attack button
  EXPECT_EQ(w.counter().others, 1);
  w.tap({1000, 340});  // the HUD outside the panel: nothing while it is open
  EXPECT_EQ(w.counter().hits, 1);
  EXPECT_EQ(w.ui().hitTest({1000, 340}), nullptr);
  w.tap({150, 20});  // under the message: it only shows, the panel's widgets still react there
  EXPECT_EQ(w.ui().eventTarget({150, 20}), &w.object("/Panels/Shop"));

  w.object("/Panels/Shop").setActive(false);
  w.tap({1000, 340});
  EXPECT_EQ(w.counter().hits, 2) << "closed again, the HUD reacts";
}

TEST(Overlay, ANonModalOverlayDrawsOnTopButLeavesThePointerToWhatIsUnder) {
  PanelWorld w(false);
  w.object("/Panels/Shop").setActive(true);
  w.tap({1000, 340});
  EXPECT_EQ(w.counter().hits, 1);
  w.tap({150, 90});
  EXPECT_EQ(w.counter().others, 1) << "still on top where it covers the HUD";
  EXPECT_EQ(w.drawn(), (std::vector<std::string>{"Attack", "Potion", "Shop", "Close"})) << "no shade";
}

TEST(Overlay, AScreenThatHidesWhatIsBelowLeavesNothingElseOnScreen) {
  PanelWorld w(true);
  w.object("/Panels/Shop").setActive(true);
  w.object("/Panels/Dead").setActive(true);
  EXPECT_EQ(w.drawn(), (std::vector<std::string>{"Dead"}));
  w.tap({150, 90});
  EXPECT_EQ(w.counter().others, 0) << "the panel under it is out of reach too";
}

}  // namespace

namespace {

// Without a pointer: the arrows or the d-pad move a focus over the buttons a click could
// reach, Enter or the pad's A clicks the focused one.
TEST(Navigation, ArrowsAndTheDpadMoveTheFocusAndEnterOrAClicks) {
  PanelWorld w(true);
  using eng::input::Key;
  using eng::input::PadButton;
  const auto press = [&](auto set) {
    w.tick(set);
    w.tick();
  };
  press([](eng::input::InputState& in) { in.setKey(Key::Down, true); });
  EXPECT_EQ(w.ui().focused(), nullptr) << "off until the front end switches it on";
  w.ui().setNavigation(true);
  w.tick([](eng::input::InputState& in) { in.setKey(Key::Down, false); });
  press([](eng::input::InputState& in) { in.setKey(Key::Down, true); });
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Potion")) << "the first press focuses the button highest up";
  w.tick([](eng::input::InputState& in) { in.setKey(Key::Down, false); });
  press([](eng::input::InputState& in) { in.setPadButton(PadButton::DpadLeft, true); });
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Attack"));
  w.tick([](eng::input::InputState& in) { in.setPadButton(PadButton::DpadLeft, false); });
  press([](eng::input::InputState& in) { in.setKey(Key::Enter, true); });
  EXPECT_EQ(w.counter().hits, 1);

  // A modal panel leaves only its own buttons to reach.
  w.object("/Panels/Shop").setActive(true);
  w.tick([](eng::input::InputState& in) { in.setKey(Key::Enter, false); });
  EXPECT_EQ(w.ui().focused(), nullptr) << "the HUD under the panel is out of reach";
  press([](eng::input::InputState& in) { in.setPadButton(PadButton::DpadUp, true); });
  EXPECT_EQ(w.ui().focused(), &w.object("/Panels/Shop/Close"));
  w.tick([](eng::input::InputState& in) { in.setPadButton(PadButton::DpadUp, false); });
  press([](eng::input::InputState& in) { in.setPadButton(PadButton::A, true); });
  EXPECT_EQ(w.counter().others, 1);

  std::vector<eng::ui::UiDrawItem> items;
  eng::ui::gatherUi(w.scene(), items);
  int focused = 0;
  for (const auto& item : items) focused += item.focused ? 1 : 0;
  EXPECT_EQ(focused, 1) << "the painter is told which button to ring";
  w.ui().setNavigation(false);
  EXPECT_EQ(w.ui().focused(), nullptr);
}

// In play the arrows walk and the d-pad's sides drink: the focus keeps to the HUD's prompts and
// to the buttons of a modal panel over the game, lands on the first by itself, and the d-pad's
// up and down (or Tab) step through them; a button the game has bound to an action is left to it.
TEST(Navigation, InPlayTheFocusKeepsToPromptsAndPanelsAndLeavesBoundButtonsAlone) {
  PanelWorld w(true);
  using eng::input::Key;
  using eng::input::PadButton;
  const auto press = [&](auto set, auto unset) {
    w.tick(set);
    w.tick(unset);
  };
  const auto pad = [&](PadButton b) {
    press([b](eng::input::InputState& in) { in.setPadButton(b, true); },
          [b](eng::input::InputState& in) { in.setPadButton(b, false); });
  };
  const auto key = [&](Key k) {
    press([k](eng::input::InputState& in) { in.setKey(k, true); },
          [k](eng::input::InputState& in) { in.setKey(k, false); });
  };
  w.ui().setNavigation(eng::ui::UiSystem::Navigation::Play);
  w.tick();
  EXPECT_EQ(w.ui().focused(), nullptr) << "no prompt on the HUD: nothing to focus";
  w.object("/Hud/Potion").component<eng::ui::Button>()->prompt = true;
  w.tick();
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Potion")) << "a prompt takes the focus by itself";
  key(Key::Down);
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Potion")) << "the arrows walk and move no focus";
  pad(PadButton::A);
  EXPECT_EQ(w.counter().hits, 1);

  w.object("/Hud/Attack").component<eng::ui::Button>()->prompt = true;
  pad(PadButton::DpadDown);
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Attack")) << "down: the next prompt in reading order";
  pad(PadButton::DpadDown);
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Potion")) << "and round again";
  key(Key::Tab);
  EXPECT_EQ(w.ui().focused(), &w.object("/Hud/Attack"));

  w.input.bindPad("strike", PadButton::A);
  pad(PadButton::A);
  EXPECT_EQ(w.counter().hits, 1) << "A strikes now, and presses nothing";
  key(Key::Enter);
  EXPECT_EQ(w.counter().hits, 2);

  w.object("/Panels/Shop").setActive(true);
  w.tick();
  EXPECT_EQ(w.ui().focused(), &w.object("/Panels/Shop/Close")) << "a modal panel's buttons, prompts or not";
  key(Key::Enter);
  EXPECT_EQ(w.counter().others, 1);
}

// A slider takes the focus as a button does; left and right then move its value a tenth of its
// range, and up and down go on to the next item.
TEST(Navigation, LeftAndRightMoveAFocusedSlider) {
  UiWorld w;
  w.load(std::string(R"([{"name": "Menu", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Volume", "components": [)") +
         rectAt(100, 500, 400, 40) + R"(, {"type": "Slider", "value": 0.5}]},
      {"name": "Back", "components": [)" +
         rectAt(100, 100, 200, 80) + R"(, {"type": "Button"}]}]}])");
  using eng::input::Key;
  const auto key = [&](Key k) {
    w.tick([k](eng::input::InputState& in) { in.setKey(k, true); });
    w.tick([k](eng::input::InputState& in) { in.setKey(k, false); });
  };
  w.ui().setNavigation(true);
  key(Key::Down);
  ASSERT_EQ(w.ui().focused(), &w.object("/Menu/Volume"));
  const auto& volume = w.at<eng::ui::Slider>("/Menu/Volume");
  key(Key::Right);
  EXPECT_NEAR(volume.value(), 0.6f, 1e-5f);
  for (int i = 0; i < 8; ++i) key(Key::Left);
  EXPECT_EQ(volume.value(), 0.0f) << "held at its end";
  EXPECT_EQ(w.ui().focused(), &w.object("/Menu/Volume"));
  key(Key::Down);
  EXPECT_EQ(w.ui().focused(), &w.object("/Menu/Back"));
}

}  // namespace
