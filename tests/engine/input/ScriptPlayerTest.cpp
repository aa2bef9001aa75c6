// The script player applies due commands tick by tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptPlayer.h"

using eng::Vec2;
using eng::input::InputState;
using eng::input::Key;
using eng::input::ScriptPlayer;
using eng::input::TouchPhase;

namespace {

// Uses EXPECT because ASSERT needs a function returning void; a bad script is therefore reported
// and the test runs on. The name s.txt turns up again in the warnings checked below.
ScriptPlayer player(const char* text) {
  eng::input::InputScript s;
  std::string error;
  EXPECT_TRUE(eng::input::parseInputScript(text, "s.txt", s, error)) << error;
  return ScriptPlayer(std::move(s));
}

struct Playback {
  InputState in;
  ScriptPlayer p;
  // Time and step advance together and both go to apply(): commands stamped in seconds come due by
  // the first, those stamped @N by the second.
  double now = 0.0;
  long step = 0;
  explicit Playback(const char* text) : p(player(text)) {}
  // One tick of 0.1 s: the commands due at its start apply.
  void tick() {
    // The player feeds the state as a device would, so it has to run between beginTick() and
    // endEvents(); outside them its presses would not belong to this tick. The clock moves on
    // last, so a command at 0 applies in the first tick.
    in.beginTick();
    p.apply(now, step, in);
    in.endEvents(0.1f);
    now += 0.1;
    ++step;
  }
};

TEST(ScriptPlayer, AppliesCommandsWhenTheirTimeComes) {
  Playback r("0 axis Horizontal 1\n0.3 axis Horizontal clear\n0.3 key R\n");
  r.tick();
  // A full 1 in the first tick: an axis set by script is not smoothed, where a key would have
  // reached only 0.3.
  EXPECT_FLOAT_EQ(r.in.axis("Horizontal"), 1.0f);
  r.tick();
  r.tick();
  EXPECT_FLOAT_EQ(r.in.axis("Horizontal"), 1.0f);
  EXPECT_FALSE(r.in.keyDown(Key::R));
  r.tick();  // starts at 0.3 (in summed tenths, a hair below)
  EXPECT_TRUE(r.in.keyDown(Key::R));
  EXPECT_FLOAT_EQ(r.in.axisRaw("Horizontal"), 0.0f);
  // All lines have been applied, but the release of R is still to come, and the player is not
  // finished before that.
  EXPECT_FALSE(r.p.finished());
  r.tick();  // a pressed key is let go the next tick
  EXPECT_FALSE(r.in.key(Key::R));
  EXPECT_TRUE(r.in.keyUp(Key::R));
  EXPECT_TRUE(r.p.finished());
}

TEST(ScriptPlayer, ASwipeMovesEveryTickAndLiftsAtItsEnd) {
  Playback r("0 swipe 3 0 0 100 0 0.4\n");
  std::vector<Vec2> at;
  std::vector<TouchPhase> phases;
  // The ticks start at 0, 0.1 and so on to 0.5. The finger is there from 0 to 0.4, which makes
  // five positions; the sixth tick must find none.
  for (int i = 0; i < 6; ++i) {
    r.tick();
    if (r.in.touchCount() == 1) {
      at.push_back(r.in.touch(0)->position);
      phases.push_back(r.in.touch(0)->phase);
    }
  }
  ASSERT_EQ(at.size(), 5u);
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  // The third tick starts at 0.2 s, half of 0.4, so half of the way. A small tolerance allows for
  // the summed times; the end point below is compared exactly.
  EXPECT_NEAR(at[2].x, 50.0f, 1e-3f);
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_EQ(at.back(), Vec2(100, 0));
  EXPECT_TRUE(r.p.finished());
}

TEST(ScriptPlayer, ATapIsDownOneTickAndUpTheNext) {
  Playback r("0.1 tap 10 20\n");
  // The tap is due at 0.1 and this tick starts at 0, so nothing may be down yet.
  r.tick();
  EXPECT_EQ(r.in.touchCount(), 0);
  r.tick();
  ASSERT_EQ(r.in.touchCount(), 1);
  EXPECT_EQ(r.in.touch(0)->phase, TouchPhase::Began);
  r.tick();
  EXPECT_EQ(r.in.touch(0)->phase, TouchPhase::Ended);
}

TEST(ScriptPlayer, InterfaceCommandsGoToTheHandlerOrAreReportedAsSkipped) {
  Playback r("0 click /Canvas/Buy\n0 slider /Menu/Volume 0.5\n");
  eng::Log log;
  r.p.setLog(&log);
  r.tick();
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "s.txt:1: no user interface to send '/Canvas/Buy' to; skipped"));

  // The same script with a handler set: it gets the whole command, and both arrive in one tick in
  // the order of the script.
  Playback h("0 click /Canvas/Buy\n0 slider /Menu/Volume 0.5\n");
  std::vector<std::string> seen;
  h.p.setUiHandler([&](const eng::input::ScriptCommand& c) { seen.push_back(c.name); });
  h.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"/Canvas/Buy", "/Menu/Volume"}));
}

TEST(ScriptPlayer, TheMouseCommandsMoveAndPress) {
  Playback r("0 mouse at 10 10\n0.1 mouse move 20 0\n0.1 mouse down 0\n");
  r.tick();
  r.tick();
  // Only the second tick's movement counts, not the placing at 10 10 in the first. The move and
  // the press share the time 0.1 and so fall into one tick; 20 units make 2 on the axis.
  EXPECT_EQ(r.in.mouseDelta(), Vec2(20, 0));
  EXPECT_TRUE(r.in.mouseButtonDown(0));
  EXPECT_FLOAT_EQ(r.in.axis("Mouse X"), 2.0f);
}

// What a tick reads, to compare a played-back tick with the one recorded.
std::string reading(const InputState& in) {
  std::string out;
  for (int k = 0; k < eng::input::kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    // Two characters a key: the state, then the edge. A key pressed and released within the tick
    // reads "0d", since the press is asked for first.
    out += in.key(key) ? "1" : "0";
    out += in.keyDown(key) ? "d" : in.keyUp(key) ? "u" : "-";
  }
  const Vec2 m = in.mousePosition(), d = in.mouseDelta();
  out +=
      " m" + std::to_string(m.x) + "," + std::to_string(m.y) + " d" + std::to_string(d.x) + "," + std::to_string(d.y);
  // Three digits a button: held, went down, went up.
  for (int b = 0; b < eng::input::kMouseButtons; ++b)
    out +=
        std::to_string(in.mouseButton(b)) + std::to_string(in.mouseButtonDown(b)) + std::to_string(in.mouseButtonUp(b));
  for (const auto& t : in.touches())
    out += " t" + std::to_string(t.id) + ":" + std::string(eng::input::toString(t.phase)) + "@" +
           std::to_string(t.position.x) + "," + std::to_string(t.position.y) + "+" + std::to_string(t.delta.x);
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
    out += " " + std::to_string(in.axis(axis)) + "/" + std::to_string(in.axisRaw(axis));
  return out;
}

// Everything the tick's events change reaches the recorder; the recorded lines, stamped by
// tick, play back into a fresh state that reads the same at every tick, including a key
// pressed and released within one tick and the finger the mouse stands in for.
TEST(ScriptPlayer, WhatTheStateRecordsPlaysBackTickForTick) {
  InputState live;
  long tickNo = 0;
  std::string script;
  // Called while the events of a tick are being applied. It reads tickNo by reference, so the
  // counter may move on only after the tick is complete, or lines would carry the wrong stamp.
  live.setRecorder([&](const eng::input::ScriptCommand& c) {
    script += "@" + std::to_string(tickNo) + " " + eng::input::formatCommand(c) + "\n";
  });
  using Events = std::function<void(InputState&)>;
  const std::vector<Events> ticks = {
      [](InputState& in) {
        // Holds Mouse X at 0 until the third tick clears it, so the playback has to bring back
        // both the held value and its end.
        in.setAxis("Mouse X", 0.0f);
        in.setMousePosition(Vec2(100.5f, 200.25f));
        in.setKey(Key::W, true);
      },
      [](InputState& in) {
        in.setKey(Key::R, true);
        in.setKey(Key::R, false);
        in.touchBegin(7, Vec2(300, 300));
      },
      [](InputState& in) {
        in.touchMove(7, Vec2(320, 310));
        in.setMouseButton(1, true);
        in.clearAxis("Mouse X");
        in.addMouseDelta(Vec2(4, -2));
      },
      [](InputState& in) {
        in.touchEnd(7, Vec2(330, 310));
        in.setMouseButton(1, false);
        in.setAxis("Mouse X", 0.0f);
        // Switched on before the press, so the left button starts a finger in this very tick. The
        // playback has to switch at the same index, 3, also before its events.
        in.setMouseAsTouch(true);
        in.setMouseButton(0, true);
      },
      [](InputState& in) { in.setMousePosition(Vec2(150, 220)); },
      [](InputState& in) {
        in.setMouseButton(0, false);
        in.setKey(Key::W, false);
        // Begins and is cancelled in the same tick, so the finger comes and goes between two
        // readings.
        in.touchBegin(8, Vec2(1, 1));
        in.touchCancel(8);
      },
      [](InputState&) {},
  };
  std::vector<std::string> recorded;
  for (const Events& events : ticks) {
    live.beginTick();
    events(live);
    live.endEvents(0.02f);
    // Read after endEvents(), the same point at which the playback is read; a reading taken
    // earlier would not be comparable.
    recorded.push_back(reading(live));
    ++tickNo;
  }

  eng::input::InputScript parsed;
  std::string error;
  ASSERT_TRUE(eng::input::parseInputScript(script, "rec.txt", parsed, error)) << error << "\n" << script;
  ScriptPlayer replay(std::move(parsed));
  InputState again;
  // Starts as a plain mouse: the recorded script has no command for this setting, so the loop sets
  // it by hand.
  again.setMouseAsTouch(false);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    again.beginTick();
    if (i == 3) again.setMouseAsTouch(true);  // the front end's device, not the input
    // The time stays 0 throughout: the recorded lines are stamped by step, so the tick index alone
    // makes them due.
    replay.apply(0.0, static_cast<long>(i), again);
    // Must be the 0.02 s of the recording: W is held over several ticks, and its smoothed axis
    // grows with this time.
    again.endEvents(0.02f);
    EXPECT_EQ(reading(again), recorded[i]) << "tick " << i << "\n" << script;
  }
}

}  // namespace
