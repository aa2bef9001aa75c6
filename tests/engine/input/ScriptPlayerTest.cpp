// The script player applies due commands tick by tick.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptPlayer.h"

using eng::Vec2;
using eng::input::InputState;
using eng::input::Key;
using eng::input::ScriptPlayer;
using eng::input::TouchPhase;

namespace {

ScriptPlayer player(const char* text) {
  eng::input::InputScript s;
  std::string error;
  EXPECT_TRUE(eng::input::parseInputScript(text, "s.txt", s, error)) << error;
  return ScriptPlayer(std::move(s));
}

struct Playback {
  InputState in;
  ScriptPlayer p;
  double now = 0.0;
  explicit Playback(const char* text) : p(player(text)) {}
  // One tick of 0.1 s: the commands due at its start apply.
  void tick() {
    in.beginTick();
    p.apply(now, in);
    in.endEvents(0.1f);
    now += 0.1;
  }
};

TEST(ScriptPlayer, AppliesCommandsWhenTheirTimeComes) {
  Playback r("0 axis Horizontal 1\n0.3 axis Horizontal clear\n0.3 key R\n");
  r.tick();
  EXPECT_FLOAT_EQ(r.in.axis("Horizontal"), 1.0f);
  r.tick();
  r.tick();
  EXPECT_FLOAT_EQ(r.in.axis("Horizontal"), 1.0f);
  EXPECT_FALSE(r.in.keyDown(Key::R));
  r.tick();  // starts at 0.3 (in summed tenths, a hair below)
  EXPECT_TRUE(r.in.keyDown(Key::R));
  EXPECT_FLOAT_EQ(r.in.axisRaw("Horizontal"), 0.0f);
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
  for (int i = 0; i < 6; ++i) {
    r.tick();
    if (r.in.touchCount() == 1) {
      at.push_back(r.in.touch(0)->position);
      phases.push_back(r.in.touch(0)->phase);
    }
  }
  ASSERT_EQ(at.size(), 5u);
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  EXPECT_NEAR(at[2].x, 50.0f, 1e-3f);
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_EQ(at.back(), Vec2(100, 0));
  EXPECT_TRUE(r.p.finished());
}

TEST(ScriptPlayer, ATapIsDownOneTickAndUpTheNext) {
  Playback r("0.1 tap 10 20\n");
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
  EXPECT_EQ(r.in.mouseDelta(), Vec2(20, 0));
  EXPECT_TRUE(r.in.mouseButtonDown(0));
  EXPECT_FLOAT_EQ(r.in.axis("Mouse X"), 2.0f);
}

}  // namespace
