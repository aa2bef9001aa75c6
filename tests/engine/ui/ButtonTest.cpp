// Buttons: clicks by path, by pointer and by code; listeners bound in data and added by code;
// listeners ending with the component that added them; the interactable flag; bound calls
// checked at load.
#include "Counter.h"
#include "UiWorld.h"

#include "engine/LevelLoader.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

using eng::input::InputState;
using eng::ui::Button;
using testing_support::Counter;
using testing_support::rectAt;
using testing_support::UiWorld;

namespace {

// A game object with a Counter, and a canvas with a 200 x 80 button at (100, 100) bound to
// Counter.Hit, whose label child is not a hit target; a cover image can hide it.
std::string level(bool coverActive = false) {
  // The button spans x 100..300 and y 100..180, and its label fills the same area, so a tap at
  // (150, 120) lands on both. The cover is a later sibling as large as 1280 x 720: when active it
  // lies over the whole button and takes the taps meant for it.
  return R"([
    {"name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Buy", "components": [)" +
         rectAt(100, 100, 200, 80) + R"(, {"type": "Image"},
         {"type": "Button", "onClick": [{"target": "/Game", "component": "Counter", "op": "Hit"}]}],
       "children": [{"name": "Text", "components": [)" +
         rectAt(0, 0, 200, 80) + R"(, {"type": "Label", "text": "Satın Al"}]}]},
      {"name": "Cover", "active": )" +
         (coverActive ? "true" : "false") + R"(, "components": [)" + rectAt(0, 0, 1280, 720) +
         R"(, {"type": "Image", "color": [0, 0, 0, 0.5]}]}]}
  ])";
}

struct ButtonWorld : UiWorld {
  explicit ButtonWorld(bool cover = false) {
    // Registered before the load, because a level that names an unknown component type is refused.
    engine.types().add<Counter>("Counter");
    load(level(cover));
    tick();
  }
  // Counts the calls made through the level's onClick binding. The listeners that tests add in
  // code keep counts of their own, so the two kinds of call can be told apart.
  int hits() { return at<Counter>("/Game").hits; }
  // A finger down at `down` this tick and lifted at `up` the next.
  void tap(eng::Vec2 down, eng::Vec2 up) {
    // Both events carry touch id 1, which makes them one finger. The press and the lift go into
    // separate ticks, so a tap takes two ticks to run.
    tick([&](InputState& in) { in.touchBegin(1, down); });
    tick([&](InputState& in) { in.touchEnd(1, up); });
  }
};

TEST(Button, ClickByPathRunsTheBoundCallThenTheCodeListeners) {
  ButtonWorld w;
  std::vector<std::string> order;
  Button& b = w.at<Button>("/Canvas/Buy");
  // The listener reads hits when it runs, not when it is added. "code1 after 1" therefore shows
  // that the bound call had already counted; listeners run first would have given "code1 after 0".
  b.addListener(nullptr, [&] { order.push_back("code1 after " + std::to_string(w.hits())); });
  b.addListener(nullptr, [&] { order.push_back("code2"); });
  EXPECT_TRUE(w.ui().click("/Canvas/Buy"));
  EXPECT_EQ(w.hits(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"code1 after 1", "code2"}));

  b.removeAllListeners();  // the code's listeners go, the data's binding stays
  EXPECT_TRUE(b.click());
  // Hits goes from 1 to 2 while order keeps its two entries: the bound call ran again and neither
  // code listener did.
  EXPECT_EQ(w.hits(), 2);
  EXPECT_EQ(order.size(), 2u);
}

TEST(Button, RemovesOneListenerById) {
  ButtonWorld w;
  int a = 0, b = 0;
  Button& button = w.at<Button>("/Canvas/Buy");
  const auto first = button.addListener(nullptr, [&] { ++a; });
  button.addListener(nullptr, [&] { ++b; });
  EXPECT_TRUE(button.removeListener(first));
  // An id works once. Removing it again gives false and leaves the other listener alone, which is
  // why b still reaches 1 below.
  EXPECT_FALSE(button.removeListener(first));
  button.click();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// A listener that a component added runs no more once that component is gone, however it goes
// and whatever becomes of the button; listeners of others are untouched.
TEST(Button, AListenerEndsWithTheComponentThatAddedIt) {
  enum class End { DestroyComponent, DestroyObject, EndScene };
  const struct {
    const char* what;
    End end;
  } cases[] = {
      {"the component is destroyed", End::DestroyComponent},
      {"its object is destroyed", End::DestroyObject},
      {"its scene ends, the button's object kept alive", End::EndScene},
  };
  // Each case builds a world of its own, since each one destroys /Game or its Counter in a
  // different way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonWorld w;
    Counter& game = w.at<Counter>("/Game");
    Button& button = w.at<Button>("/Canvas/Buy");
    // The owned listener adds ++others to gone, so a single run would already make gone nonzero.
    int gone = 0, unowned = 0;
    // Captures the component, as game code captures `this`.
    button.addListener(&game, [&gone, g = &game] { gone += ++g->others; });
    // With a null owner there is no component for this listener to end with, so it has to outlast
    // all three endings.
    button.addListener(nullptr, [&] { ++unowned; });
    switch (c.end) {
      case End::DestroyComponent: w.scene().destroy(&game); break;
      case End::DestroyObject: w.scene().destroy(&w.object("/Game")); break;
      case End::EndScene:
        // Must come before setScene: the canvas, and the button with it, is carried past the end
        // of its scene while /Game goes with the old one. Without it the button reference would
        // not outlive the switch.
        w.engine.keepAlive(&w.object("/Canvas"));
        w.engine.setScene(w.engine.makeScene("next"));
        break;
    }
    w.ticks(2);  // the old scene, if any, is freed by now
    // The one left is the unowned listener. The owned one is taken off the list and not merely
    // skipped, and the binding from the level's data is not part of this count.
    EXPECT_EQ(button.listenerCount(), 1u);
    // The click is still accepted although the target of the bound call, the Counter on /Game, is
    // gone in all three cases.
    EXPECT_TRUE(button.click());
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(unowned, 1);
  }
}

TEST(Button, AListenerOfAComponentThatStaysKeepsRunning) {
  ButtonWorld w;
  Counter& game = w.at<Counter>("/Game");
  Button& button = w.at<Button>("/Canvas/Buy");
  button.addListener(&game, [g = &game] { ++g->others; });
  w.scene().destroy(&w.object("/Canvas/Buy/Text"));  // something else goes
  w.ticks(2);
  button.click();
  button.click();
  // Read before the component is destroyed below, as the reference is of no use for reading
  // afterwards.
  EXPECT_EQ(game.others, 2);
  // Added for a component already destroyed: it never runs.
  w.scene().destroy(&game);
  w.tick();
  // The listener counts into a local and not into game.others, because game names a destroyed
  // component by now.
  int late = 0;
  button.addListener(&game, [&] { ++late; });
  button.click();
  EXPECT_EQ(late, 0);
}

TEST(Button, NotInteractableRefusesEveryKindOfClick) {
  ButtonWorld w;
  Button& b = w.at<Button>("/Canvas/Buy");
  int code = 0;
  b.addListener(nullptr, [&] { ++code; });
  // The flag stops the bound call as well as the code listeners, whichever way the click arrives:
  // on the button itself, by path or by touch.
  b.setInteractable(false);
  EXPECT_FALSE(b.click());
  EXPECT_FALSE(w.ui().click("/Canvas/Buy"));
  w.tap({150, 120}, {150, 120});
  EXPECT_EQ(w.hits(), 0);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "refused the click (not interactable)"));
  b.setInteractable(true);
  w.tap({150, 120}, {150, 120});
  // One hit and no more: the three clicks refused above are dropped, not kept until the button is
  // interactable again.
  EXPECT_EQ(w.hits(), 1);
}

// One finger's press and lift, with the hits expected from them. The name serves both as the
// failure message and, with its spaces replaced, as the test's name.
struct TapCase {
  const char* name;
  eng::Vec2 down, up;
  bool cover;
  int hits;
};

class Tap : public ::testing::TestWithParam<TapCase> {};

TEST_P(Tap, ClicksWhenPressedAndLiftedOnTheButton) {
  const TapCase& c = GetParam();
  ButtonWorld w(c.cover);
  w.tap(c.down, c.up);
  EXPECT_EQ(w.hits(), c.hits) << c.name;
  // Holds for all the cases: once the finger is up the button is not left pressed, even when the
  // lift was outside it.
  EXPECT_FALSE(w.at<Button>("/Canvas/Buy").pressed());
}

// Against a button spanning 100..300 by 100..180, the first case moves from (150, 120) to (160,
// 130) and stays inside, so it clicks. (500, 500) is outside, and one end of the tap there is
// enough to prevent the click.
INSTANTIATE_TEST_SUITE_P(Cases, Tap,
                         ::testing::Values(TapCase{"on the label", {150, 120}, {160, 130}, false, 1},
                                           TapCase{"lifted outside", {150, 120}, {500, 500}, false, 0},
                                           TapCase{"pressed outside", {500, 500}, {150, 120}, false, 0},
                                           TapCase{"under a cover", {150, 120}, {150, 120}, true, 0}),
                         [](const auto& i) {
                           // Google Test accepts no spaces in the name of a parameterized test, so
                           // "on the label" becomes "on_the_label".
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(Button, PressedWhileDownAndACancelledTouchDoesNotClick) {
  ButtonWorld w;
  w.tick([](InputState& in) { in.touchBegin(4, {150, 120}); });
  EXPECT_TRUE(w.at<Button>("/Canvas/Buy").pressed());
  // A cancel ends the press as a lift would, but without the click, although the finger never left
  // the button.
  w.tick([](InputState& in) { in.touchCancel(4); });
  EXPECT_FALSE(w.at<Button>("/Canvas/Buy").pressed());
  EXPECT_EQ(w.hits(), 0);
}

TEST(Button, AnInputScriptTapsAndClicksIt) {
  ButtonWorld w;
  eng::input::InputScript script;
  std::string error;
  // The last command is meant to fail: Text is a child of Buy, so /Canvas/Text names nothing and
  // gives only a warning.
  ASSERT_TRUE(eng::input::parseInputScript("0.1 tap 150 120\n0.2 click /Canvas/Buy\n0.2 click /Canvas/Text\n", "s.txt",
                                           script, error))
      << error;
  eng::input::ScriptPlayer player(std::move(script));
  player.setUiHandler([&](const eng::input::ScriptCommand& c) { w.ui().click(c.name); });
  // Twenty ticks of 0.02 seconds make 0.4 seconds, well past the last command at 0.2.
  for (int i = 0; i < 20; ++i) {
    w.input.beginTick();
    // The script's events go in between beginTick and endEvents, ahead of the engine tick that
    // acts on them.
    player.apply(w.engine.clock().realTime, w.engine.clock().frame, w.input);
    w.input.endEvents(0.02f);
    w.engine.tick(0.02f);
  }
  // One hit from the tap and one from the click by path.
  EXPECT_EQ(w.hits(), 2);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "no button at /Canvas/Text (no such object"));
}

TEST(Button, AScriptClickOnAPathOfSeveralObjectsIsAnErrorThatNamesItsLine) {
  ButtonWorld w;
  w.scene().create("Canvas");  // a second root of that name: "/Canvas/Buy" no longer names one button
  eng::input::InputScript script;
  std::string error;
  ASSERT_TRUE(eng::input::parseInputScript("# buy\n0.1 click /Canvas/Buy\n0.1 click /Canvas[0]/Buy\n", "shop.input",
                                           script, error));
  eng::input::ScriptPlayer player(std::move(script));
  // Passing the command's place in the script along is what puts the file and line at the front of
  // the logged error.
  player.setUiHandler([&](const eng::input::ScriptCommand& c) { w.ui().click(c.name, player.where(c)); });
  for (int i = 0; i < 10; ++i) {
    w.input.beginTick();
    player.apply(w.engine.clock().realTime, w.engine.clock().frame, w.input);
    w.input.endEvents(0.02f);
    w.engine.tick(0.02f);
  }
  EXPECT_EQ(w.hits(), 1) << "only the click that picks one of the two";
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Error,
                                      "shop.input:2: ui: no button at /Canvas/Buy (the path is ambiguous: 2 objects "
                                      "named \"Canvas\" under /"));
}

TEST(Button, AMissingButtonIsAWarningNotACrash) {
  ButtonWorld w;
  EXPECT_FALSE(w.ui().click("/Canvas/Nope"));
  EXPECT_FALSE(w.ui().click("/Game"));
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "no button at /Canvas/Nope (no such object"));
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "no button at /Game (the object has no Button)"));
}

TEST(Button, ACopiedRowCallsIntoItsCopyAndStartsWithoutCodeListeners) {
  UiWorld w;
  w.engine.types().add<Counter>("Counter");
  w.load(R"([{"name": "List", "children": [
    {"name": "Row", "components": [{"type": "Counter"}, {"type": "Rect"},
       {"type": "Button", "onClick": [{"target": "/List/Row", "component": "Counter", "op": "Hit"}]}]}]}])");
  eng::GameObject& row = w.object("/List/Row");
  int code = 0;
  row.component<Button>()->addListener(nullptr, [&] { ++code; });
  eng::GameObject& copy = w.scene().instantiate(row, &w.object("/List").transform());
  copy.name = "Copy";
  w.tick();
  Button& b = *copy.component<Button>();
  // The template row has one listener at this point, so zero here means that the copy did not take
  // it over.
  EXPECT_EQ(b.listenerCount(), 0u);
  b.click();
  // The binding was written as /List/Row, yet the copy's click counts on the copy: a target inside
  // the copied object is redirected to its counterpart.
  EXPECT_EQ(copy.component<Counter>()->hits, 1);
  EXPECT_EQ(row.component<Counter>()->hits, 0);
  EXPECT_EQ(code, 0);
}

TEST(Button, AnInstanceBindingReplacesItsTemplatesBinding) {
  UiWorld w;
  w.engine.types().add<Counter>("Counter");
  // The template's binding names an object the level does not have: only the instance's counts.
  const std::string text = R"({"templates": {"Buy": {"name": "Buy", "components": [{"type": "Rect"},
        {"type": "Button", "onClick": [{"target": "/Elsewhere", "component": "Counter", "op": "Hit"},
                                       {"target": "/Elsewhere", "component": "Counter", "op": "Other"}]}]}},
    "objects": [{"name": "Game", "components": [{"type": "Counter"}]},
      {"template": "Buy", "components": [{"type": "Button", "onClick": [{"target": "/Game", "component": "Counter", "op": "Hit"}]}]}]})";
  eng::LoadResult r = eng::LevelLoader(w.engine).loadText(text, "override.json");
  ASSERT_TRUE(r) << r.error.message();
  // Taken before the move below, after which r.scene no longer holds the scene.
  eng::Scene& scene = *r.scene;
  w.engine.setScene(std::move(r.scene));
  // The instance's list replaces the template's as a whole. Merged entry by entry, the template's
  // second call to /Elsewhere would have remained, and a target that does not exist is refused at
  // load.
  ASSERT_TRUE(scene.findByPath("/Buy")->component<Button>()->click());
  EXPECT_EQ(scene.findByPath("/Game")->component<Counter>()->hits, 1);
}

// One onClick entry as JSON, and a part of the message that its refusal must contain.
struct RefusalCase {
  const char* binding;
  const char* expected;
};

class BoundCallRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BoundCallRefusal, NamesWhatWasExpected) {
  UiWorld w;
  w.engine.types().add<Counter>("Counter");
  // The binding becomes the only entry of the Button on B, the second object, hence the path
  // /objects/1/components/0/onClick/0 in the messages.
  const std::string message =
      w.refusal(std::string(R"([{"name": "Game", "components": [{"type": "Counter"}, {"type": "Rect"}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [)") +
                GetParam().binding + "]}]}]");
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// Each case departs in one point from the valid binding of /Game, Counter and Hit: an unknown
// type, an unknown operation, a target without the component, a missing target object, no target
// key, or a key too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundCallRefusal,
    ::testing::Values(RefusalCase{R"({"target": "/Game", "component": "Nothing", "op": "Hit"})",
                                  "/objects/1/components/0/onClick/0/component: expected a registered component type "
                                  "(\"Nothing\" is unknown)"},
                      RefusalCase{R"({"target": "/Game", "component": "Counter", "op": "Miss"})",
                                  "expected an operation of Counter (one of: Hit, Other), not \"Miss\""},
                      RefusalCase{R"({"target": "/B", "component": "Counter", "op": "Hit"})",
                                  "expected an object with a Counter component (/B has Button)"},
                      RefusalCase{R"({"target": "/Gone", "component": "Counter", "op": "Hit"})",
                                  "nothing named \"Gone\""},
                      RefusalCase{R"({"component": "Counter", "op": "Hit"})", "onClick/0/target: expected a reference"},
                      RefusalCase{R"({"target": "/Game", "component": "Counter", "op": "Hit", "when": 1})",
                                  "expected one of the keys target, component, op"}));

}  // namespace
