// The input of one tick: key edges, smoothed and raw axes, touch phases, the mouse.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/input/InputState.h"

using eng::Vec2;
using eng::input::InputState;
using eng::input::Key;
using eng::input::TouchPhase;

namespace {

// One tick of `dt` seconds with `events` in it.
template <class Fn> void tick(InputState& in, Fn events, float dt = 0.1f) {
  // The order matters: the events belong between beginTick and endEvents, and the tests read keys,
  // axes and touches after endEvents has worked them out for the tick. dt scales what depends on
  // time, such as axis smoothing and the turning of the right stick.
  in.beginTick();
  events(in);
  in.endEvents(dt);
}
// A tick without events, used to let time pass and to see what outlasts the tick it happened in.
void tick(InputState& in, float dt = 0.1f) {
  tick(
      in, [](InputState&) {}, dt);
}

TEST(InputState, AKeyWentDownOnlyInTheTickItWasPressed) {
  InputState in;
  tick(in, [](InputState& s) { s.setKey(Key::R, true); });
  EXPECT_TRUE(in.keyDown(Key::R));
  EXPECT_TRUE(in.key(Key::R));
  // No event arrives here, so the key stays held while its went-down edge is gone.
  tick(in);
  EXPECT_FALSE(in.keyDown(Key::R));
  EXPECT_TRUE(in.key(Key::R));
  tick(in, [](InputState& s) { s.setKey(Key::R, false); });
  EXPECT_TRUE(in.keyUp(Key::R));
  // Pressed and released between two ticks: still went down.
  tick(in, [](InputState& s) {
    s.setKey(Key::Space, true);
    s.setKey(Key::Space, false);
  });
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_FALSE(in.key(Key::Space));
}

TEST(InputState, KeyboardAxesAreSmoothedAndRawAndSnapThroughZero) {
  InputState in;
  tick(in, [](InputState& s) { s.setKey(Key::D, true); });
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.3f);  // 3 units per second for 0.1 s
  // At 0.3 a tick the axis goes 0.6, 0.9 and then stops at 1.0; the remaining ticks show that it
  // does not run past it.
  for (int i = 0; i < 5; ++i) tick(in);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
  tick(in, [](InputState& s) {
    s.setKey(Key::D, false);
    s.setKey(Key::Left, true);
  });
  // Without the snap the axis would only have come down from 1.0 to 0.7 in this tick.
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.3f);  // through 0 at once, then on
  // With no key held the axis returns to rest, and the 0.3 left is covered in one tick.
  tick(in, [](InputState& s) { s.setKey(Key::Left, false); });
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
  tick(in, [](InputState& s) {
    s.setKey(Key::W, true);
    s.setKey(Key::Down, true);  // opposite keys cancel
  });
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0.0f);
}

TEST(InputState, AHeldAxisOverridesTheKeyboardUntilCleared) {
  InputState in;
  // Set before the first tick, and still in force after the tick below, which presses S the other
  // way.
  EXPECT_TRUE(in.setAxis("Vertical", 2.0f));
  tick(in, [](InputState& s) { s.setKey(Key::S, true); });
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);  // held within -1..1
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1.0f);
  EXPECT_TRUE(in.clearAxis("Vertical"));
  // S has been down since the earlier tick, so clearing the axis lets the keyboard show again
  // without a new key event.
  tick(in);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), -1.0f);
  EXPECT_TRUE(in.setAxis("Mouse X", 4.0f));  // mouse axes are not bounded
  // Read with no tick in between: a set value shows at once.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 4.0f);
}

TEST(InputState, MouseAxesAreThisTicksMovement) {
  InputState in;
  tick(in, [](InputState& s) { s.setMousePosition({100, 100}); });
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);  // the first position is not a movement
  tick(in, [](InputState& s) {
    s.setMousePosition({130, 90});
    s.addMouseDelta({10, 0});
  });
  // Positions and deltas in one tick add up: (30, -10) from the move plus (10, 0) makes (40, -10),
  // and at the default sensitivity each unit counts 0.1.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 4.0f);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
  tick(in);
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);
}

TEST(InputState, ActionsReadTheirBoundKeysAndAKeyDoesOneAction) {
  InputState in;
  // The caller passes its own default key, which is used only while the action has no binding.
  EXPECT_EQ(in.actionKey("strike", Key::R), Key::R) << "unbound: the default key";
  ASSERT_TRUE(in.bindings().bind("strike", Key::T));
  std::string holder;
  // One key serves one action. The refused call reports who holds the key through the pointer and
  // leaves the bindings as they were.
  EXPECT_FALSE(in.bindings().bind("pause", Key::T, &holder));
  EXPECT_EQ(holder, "strike");
  EXPECT_FALSE(in.bindings().keyOf("pause")) << "a refused key binds nothing";
  EXPECT_TRUE(in.bindings().bind("strike", Key::T)) << "its own key again";
  tick(in, [](InputState& s) { s.setKey(Key::R, true); });
  // Once "strike" is bound to T, the default R passed here no longer triggers it.
  EXPECT_FALSE(in.actionDown("strike", Key::R));
  tick(in, [](InputState& s) { s.setKey(Key::T, true); });
  EXPECT_TRUE(in.actionDown("strike", Key::R));
  EXPECT_TRUE(in.actionHeld("strike", Key::R));
}

TEST(InputState, TheWalkingKeysAndTheMouseLookFollowTheSettings) {
  InputState in;
  in.axisSettings().up = Key::T;
  in.axisSettings().invertMouseY = true;
  tick(in, [](InputState& s) {
    s.setKey(Key::W, true);
    s.addMouseDelta({0, 10});
  });
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0.0f) << "W walks no more";
  // The delta of 10 would read as +1.0 at 0.1 a unit; inverting turns the sign.
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f) << "up looks down";
  tick(in, [](InputState& s) { s.setKey(Key::T, true); });
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1.0f);
  // T is let go in the same tick, so the 1.0 below can only come from the arrow key.
  tick(in, [](InputState& s) {
    s.setKey(Key::T, false);
    s.setKey(Key::Up, true);
  });
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1.0f) << "the arrows always walk";
}

TEST(InputState, AnUnknownAxisReadsZeroAndIsReportedOnce) {
  InputState in;
  eng::Log log;
  in.setLog(&log);
  // The trailing space is deliberate: names must match exactly.
  EXPECT_FLOAT_EQ(in.axis("Horizontal "), 0.0f);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal "), 0.0f);
  EXPECT_FALSE(in.setAxis("Jump", 1.0f));
  // Three calls but two entries: axis and axisRaw share the report for "Horizontal ", and "Jump"
  // gets its own.
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "no axis named \"Jump\""));
}

TEST(InputState, TouchesGoThroughTheirPhasesTickByTick) {
  InputState in;
  // touch(i) is null when there is no such touch, so the phase is read only after a check.
  auto phase = [&](int i) { return in.touch(i) ? in.touch(i)->phase : TouchPhase::Cancelled; };
  tick(in, [](InputState& s) {
    s.touchBegin(5, {10, 10});
    s.touchBegin(6, {50, 50});
  });
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(phase(0), TouchPhase::Began);
  tick(in, [](InputState& s) {
    s.touchMove(5, {14, 13});
    s.touchMove(5, {20, 10});
  });
  EXPECT_EQ(phase(0), TouchPhase::Moved);
  // The delta covers the whole tick, from (10, 10) to (20, 10), and not just the last of the two
  // moves, which was (6, -3).
  EXPECT_EQ(in.touch(0)->delta, Vec2(10, 0));
  // Finger 6 had no event in this tick, which makes it Stationary.
  EXPECT_EQ(phase(1), TouchPhase::Stationary);
  tick(in, [](InputState& s) {
    s.touchEnd(5, {20, 10});
    s.touchCancel(6);
  });
  EXPECT_EQ(phase(0), TouchPhase::Ended);
  EXPECT_EQ(phase(1), TouchPhase::Cancelled);
  // The finger was lifted where its last move had left it, so nothing moved in this tick.
  EXPECT_EQ(in.touch(0)->delta, Vec2(0));
  tick(in);
  // Ended and cancelled touches can be read for the one tick that reports them and are gone in the
  // next.
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.touch(0), nullptr);
  tick(in, [](InputState& s) { s.touchEnd(9, {0, 0}); });  // an unknown end is ignored
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TheMouseCanStandInForAFinger) {
  InputState in;
  in.setMouseAsTouch(true);
  tick(in, [](InputState& s) {
    s.setMousePosition({5, 5});
    s.setMouseButton(0, true);
  });
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0)->id, eng::input::kMouseTouchId);
  tick(in, [](InputState& s) { s.setMousePosition({9, 5}); });
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
  tick(in, [](InputState& s) { s.setMouseButton(0, false); });
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
  // Standing in for a finger does not use up the mouse's own events; the button edge is still
  // reported.
  EXPECT_TRUE(in.mouseButtonUp(0));
  EXPECT_FALSE(in.mouseButton(7));
}

TEST(Keys, NamesGoBothWaysIgnoringCase) {
  EXPECT_EQ(eng::input::keyFromName("r"), Key::R);
  EXPECT_EQ(eng::input::keyFromName("LEFT"), Key::Left);
  EXPECT_EQ(eng::input::keyFromName("7"), Key::Num7);
  EXPECT_EQ(eng::input::keyName(Key::Escape), "Escape");
  EXPECT_FALSE(eng::input::keyFromName("F13").has_value());
}

}  // namespace

namespace {

using eng::input::PadButton;
using eng::input::PadStick;

// The gamepad walks with its left stick beside the keys, turns the view with its right stick
// as a mouse would, and works the bound actions with its buttons.
TEST(InputStatePad, SticksDriveTheAxesAndButtonsTheBoundActions) {
  InputState in;
  in.bindPad("vur", PadButton::X);
  tick(in, [](InputState& s) {
    s.setPadConnected(true);
    s.setPadStick(PadStick::Left, Vec2(0.5f, -1.0f));
    s.setPadStick(PadStick::Right, Vec2(1.0f, 0.0f));
    s.setPadButton(PadButton::X, true);
  });
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), -1.0f);
  // The stick gives a turning rate, so its full deflection of 1.0 is multiplied by the tick's 0.1
  // s, unlike mouse movement, which is already a distance.
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), InputState::kStickTurnSpeed * 0.1f * in.axisSettings().mouseSensitivity);
  // R was not pressed; the pad's X alone sets off the action, beside its key.
  EXPECT_TRUE(in.actionDown("vur", Key::R));
  EXPECT_FALSE(in.actionDown("cek", Key::E)) << "an unbound action has no pad button";
  tick(in, [](InputState& s) { s.setKey(Key::D, true); });
  // The stick's 0.5 and the key's 1 would add up to 1.5.
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1.0f) << "stick and key together stay within -1..1";
  EXPECT_FALSE(in.actionDown("vur", Key::R)) << "a press is one tick's";
  EXPECT_TRUE(in.actionHeld("vur", Key::R));
  // The mouse's axes held still (outside mouse-look) do not stop the stick turning the view.
  in.setAxis("Mouse X", 0.0f);
  // No stick event is sent here: the stick keeps its last position until told otherwise, and goes
  // on turning the view.
  tick(in);
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), InputState::kStickTurnSpeed * 0.1f * in.axisSettings().mouseSensitivity);
}

TEST(InputStatePad, PullingThePadOutLetsGoOfEverythingItHeld) {
  InputState in;
  in.bindPad("vur", PadButton::X);
  std::vector<std::string> told;
  in.setRecorder([&](const eng::input::ScriptCommand& c) { told.push_back(eng::input::formatCommand(c)); });
  tick(in, [](InputState& s) {
    s.setPadConnected(true);
    s.setPadStick(PadStick::Left, Vec2(0.0f, 3.0f));  // held at the edge
    s.setPadButton(PadButton::X, true);
  });
  EXPECT_FLOAT_EQ(in.pad().left.y, 1.0f);
  // Only the disconnection is sent; the state itself lets go of the stick and the button.
  tick(in, [](InputState& s) { s.setPadConnected(false); });
  EXPECT_FALSE(in.actionHeld("vur", Key::R));
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0.0f);
  EXPECT_FALSE(in.pad().connected);
  // The recorder hears the releases before the disconnection, although no event asked for them,
  // and the stick as held at 1, not the 3 that was sent.
  const std::vector<std::string> expected{"pad connect", "pad stick left 0 1", "pad down x",
                                          "pad up x",    "pad stick left 0 0", "pad disconnect"};
  EXPECT_EQ(told, expected) << "a recording replays the pad as it was";
}

}  // namespace
