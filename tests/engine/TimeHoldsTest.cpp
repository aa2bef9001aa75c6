// Game time's speed from its holds: the stops and slow-downs of several owners, released in any
// order, and a component's holds ending with it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/TimeHolds.h"

namespace {

// Only the addresses of these elements matter: they give three distinct owner pointers, and the
// ints themselves are never read.
int owners[3];
const void* const kPause = &owners[0];
const void* const kShop = &owners[1];
const void* const kFinisher = &owners[2];

struct Step {
  enum { Hold, Release } what;
  const void* owner;
  const char* name;
  // Used by Hold steps only; Release rows write 0 here and the test does not pass it on.
  float speed;
  float after;  // the speed once this step is done
};

struct HoldCase {
  const char* title;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HoldCase. A failing case then prints its title instead of raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.title; }

class Holds : public testing::TestWithParam<HoldCase> {};

TEST_P(Holds, TimeRunsAtTheSlowestHoldAndNoReleaseCancelsAnother) {
  eng::TimeHolds holds;
  EXPECT_EQ(holds.speed(), 1.0f);
  int n = 0;
  // All steps of a case act on one TimeHolds, so each expected speed depends on the rows before
  // it. In TheSlowestOfTwoSlowDownsWins, a at 0.5 gives 0.5, b at 0.25 gives 0.25, holding b again
  // at 0.75 replaces its speed and leaves a's 0.5 as the slowest, and releasing a leaves 0.75.
  for (const Step& s : GetParam().steps) {
    if (s.what == Step::Hold) holds.hold(s.owner, s.name, s.speed);
    else holds.release(s.owner, s.name);
    EXPECT_FLOAT_EQ(holds.speed(), s.after) << "after step " << n;
    ++n;
  }
}

// Each title also becomes part of the test's name through the lambda at the end, so it must be
// unique and made of letters, digits and underscores. In BrokenSpeedsStop both NaN and -2 count as
// 0, so time stays stopped until the second of them is released.
INSTANTIATE_TEST_SUITE_P(
    Cases, Holds,
    testing::Values(HoldCase{"PauseOverShopReleasedFirst",
                             {{Step::Hold, kShop, "shop", 0.0f, 0.0f},
                              {Step::Hold, kPause, "pause", 0.0f, 0.0f},
                              {Step::Release, kPause, "pause", 0, 0.0f},
                              {Step::Release, kShop, "shop", 0, 1.0f}}},
                    HoldCase{"SlowMotionUnderAPause",
                             {{Step::Hold, kFinisher, "slow", 0.2f, 0.2f},
                              {Step::Hold, kPause, "pause", 0.0f, 0.0f},
                              {Step::Release, kPause, "pause", 0, 0.2f},
                              {Step::Release, kFinisher, "slow", 0, 1.0f}}},
                    HoldCase{"TheSlowestOfTwoSlowDownsWins",
                             {{Step::Hold, kShop, "a", 0.5f, 0.5f},
                              {Step::Hold, kFinisher, "b", 0.25f, 0.25f},
                              {Step::Hold, kFinisher, "b", 0.75f, 0.5f},  // a new speed for a held hold
                              {Step::Release, kShop, "a", 0, 0.75f}}},
                    HoldCase{"OneNameOfTwoOwnersIsTwoHolds",
                             {{Step::Hold, kPause, "menu", 0.0f, 0.0f},
                              {Step::Hold, kShop, "menu", 0.0f, 0.0f},
                              {Step::Release, kPause, "menu", 0, 0.0f},
                              {Step::Release, kShop, "menu", 0, 1.0f}}},
                    HoldCase{"ReleasingWhatIsNotHeldChangesNothing",
                             {{Step::Hold, kPause, "pause", 0.0f, 0.0f},
                              {Step::Release, kShop, "pause", 0, 0.0f},
                              {Step::Release, kPause, "shop", 0, 0.0f}}},
                    HoldCase{"BrokenSpeedsStop",
                             {{Step::Hold, kPause, "nan", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                              {Step::Hold, kShop, "negative", -2.0f, 0.0f},
                              {Step::Release, kPause, "nan", 0, 0.0f},
                              {Step::Release, kShop, "negative", 0, 1.0f}}}),
    [](const testing::TestParamInfo<HoldCase>& i) { return std::string(i.param.title); });

// A component that stops time while it lives.
struct Stopper : eng::Component {
  // Without a speed the hold stops time completely: the tests below read a time scale of 0 after
  // it.
  void onCreate() override { holdTime("stopper"); }
  void Release() { releaseTime("stopper"); }
  static void reflect(eng::TypeBuilder<Stopper>& t) { t.op("Release", &Stopper::Release); }
};

struct StopperWorld {
  eng::Engine engine;
  StopperWorld() { engine.types().add<Stopper>("Stopper"); }
  // Once this returns, one tick has run and the stopper's hold is in force. The engine owns the
  // scene, and the scene its component, so the reference is only borrowed.
  Stopper& start() {
    auto s = engine.makeScene("s");
    Stopper& stopper = s->create("S").addComponent<Stopper>();
    engine.setScene(std::move(s));
    engine.tick(0.02f);
    return stopper;
  }
};

TEST(TimeHolds, AComponentsHoldEndsWhenItIsDestroyed) {
  StopperWorld w;
  Stopper& stopper = w.start();
  // A second hold with no owner. It is hidden while the stopper holds 0, and shows as 0.5 once
  // that hold ends, which proves that only the destroyed component's hold went.
  w.engine.clock().holds.hold(nullptr, "tool", 0.5f);
  ASSERT_TRUE(stopper.holdsTime("stopper"));
  ASSERT_EQ(w.engine.clock().timeScale(), 0.0f);
  w.engine.scene()->destroy(&stopper);
  w.engine.tick(0.02f);
  EXPECT_FALSE(w.engine.clock().holds.held("stopper"));
  EXPECT_EQ(w.engine.clock().timeScale(), 0.5f) << "the holds of others stay";
}

TEST(TimeHolds, ASceneLoadLeavesNoStaleHoldToFreezeTheNext) {
  StopperWorld w;
  w.start();
  ASSERT_EQ(w.engine.clock().timeScale(), 0.0f);
  w.engine.setScene(w.engine.makeScene("next"));
  // Read straight after setScene, with no tick between, so the old scene's hold must already be
  // gone by then.
  EXPECT_EQ(w.engine.clock().timeScale(), 1.0f);
  const double before = w.engine.clock().time;
  // At scale 1 a tick of 0.1 s moves game time by 0.1; a leftover hold at 0 would leave it at its
  // earlier value.
  w.engine.tick(0.1f);
  EXPECT_NEAR(w.engine.clock().time, before + 0.1, 1e-6);
}

TEST(TimeHolds, ADestroyedComponentTakesNoHold) {
  StopperWorld w;
  Stopper& stopper = w.start();
  // Gives up the hold taken in onCreate first, so that a scale other than 1 at the end could only
  // come from the late hold.
  stopper.Release();
  w.engine.scene()->destroy(&stopper);
  w.engine.tick(0.02f);
  stopper.holdTime("late");
  EXPECT_EQ(w.engine.clock().timeScale(), 1.0f);
}

}  // namespace
