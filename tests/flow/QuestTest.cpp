/*
 * Drives the quest panel by starting a level, stepping the clock and clicking the panel's close
 * button. The panel appears about 1.3 s after the level opens, so tests that close it run 1.4 s
 * first. Level 5 then stays without hints, while level 6 shows two in turn, timed from the close.
 */
#include <gtest/gtest.h>

#include "dialog/Quest.h"
#include "engine/ui/Label.h"
#include "tests/support/FlowWorld.h"

namespace {

using flowtest::FlowWorld;

TEST(QuestPanel, ShowsFilledInAfterTheLevelOpens) {
  FlowWorld w("questshow");
  w.start(2);
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Title").text(), "Görev 2");
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Body").text(), "Askerleri yen");
  // Stops just short of the 1.3 s delay; the next 0.06 s reaches 1.32 s, past it.
  w.run(1.26);
  EXPECT_FALSE(w.shown("/Canvas/GorevPanel"));
  w.run(0.06);
  EXPECT_TRUE(w.shown("/Canvas/GorevPanel"));
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Event, "quest: Görev 2"));
}

TEST(QuestPanel, ClosingGivesNoHintOutsideTheTowerLevel) {
  FlowWorld w("questclose");
  w.start(5);
  w.run(1.4);
  ASSERT_TRUE(w.click("/Canvas/GorevPanel/Close"));
  EXPECT_FALSE(w.shown("/Canvas/GorevPanel"));
  w.run(10.0);
  EXPECT_FALSE(w.shown("/Canvas/Hint"));
}

TEST(QuestPanel, TheTowerLevelHintsOnATimer) {
  FlowWorld w("questhints");
  w.start(6);
  w.run(1.4);
  ASSERT_TRUE(w.click("/Canvas/GorevPanel/Close"));
  const eng::ui::Label& hint = w.label("/Canvas/Hint");
  struct Step {
    double after;  // seconds since the close; each delay may end on the frame after it is due
    bool shown;
    const char* text;
  } steps[] = {{0.64, false, "Kuleye dikkat"},
               {0.76, true, "Kuleye dikkat"},
               {4.64, true, "Kuleye dikkat"},
               {4.80, true, "Tepelere Çıkarak Kuledeki Askerleri Daha Rahat Vurabilirsin"},
               {8.64, true, "Tepelere Çıkarak Kuledeki Askerleri Daha Rahat Vurabilirsin"},
               {8.80, false, "Tepelere Çıkarak Kuledeki Askerleri Daha Rahat Vurabilirsin"}};
  double at = 0.0;
  for (const Step& s : steps) {
    // Steps are timed from the close, so each pass runs the difference: 4.80 - 4.64 = 0.16 s for
    // the fourth.
    w.run(s.after - at);
    at = s.after;
    EXPECT_EQ(w.shown("/Canvas/Hint"), s.shown) << s.after;
    EXPECT_EQ(hint.text(), s.text) << s.after;
  }
}

}  // namespace
