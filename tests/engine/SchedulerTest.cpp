/*
 * Checks when delayed calls and coroutine routines come due, first against game time and then
 * against the count of physics steps. Timer notes the game time of its calls and resumptions;
 * Fixture puts it in a running scene under a chosen time scale. StepTimer instead schedules its
 * work from inside a physics step and notes how many steps later it ran, which allows exact
 * comparison where the game-time checks need a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Probe.h"

namespace {

struct Timer : eng::Component {
  std::vector<double> pings;
  std::vector<std::pair<int, double>> steps;
  void Ping() { pings.push_back(engine().clock().time); }
  // Each wait starts when the last one ended, so lateness adds up: the third resumption may trail
  // 0.3 s by as much as three frames.
  eng::Routine count(int id, float every, int times) {
    for (int i = 0; i < times; ++i) {
      co_await eng::wait(every);
      steps.emplace_back(id, engine().clock().time);
    }
  }
  // Stopping does not cut the running body short: it goes on to the next wait and is not resumed
  // from there, so only -1 is noted.
  eng::Routine stopsItself() {
    steps.emplace_back(-1, 0.0);
    stopRoutines();
    co_await eng::wait(0.1f);
    steps.emplace_back(-2, 0.0);  // never reached
  }
  // Delayed calls find the operation by this name; a name that is not registered is logged as an
  // error and not queued.
  static void reflect(eng::TypeBuilder<Timer>& t) { t.op("Ping", &Timer::Ping); }
};

struct Fixture {
  eng::Engine engine;
  Timer* timer = nullptr;
  explicit Fixture(float timeScale) {
    engine.types().add<Timer>("Timer");
    auto s = engine.makeScene("s");
    timer = &s->create("T").addComponent<Timer>();
    engine.setScene(std::move(s));
    engine.clock().holds.hold(nullptr, "test", timeScale);
    engine.tick(0.02f);
  }
  // Counts ticks in real time, so at scale 0.5 one second is 50 ticks but only 0.5 s of game time.
  // Rounding absorbs the inexact division.
  void runReal(double seconds) {
    for (int i = 0; i < std::lround(seconds / 0.02); ++i) engine.tick(0.02f);
  }
};

class UnderTimeScale : public ::testing::TestWithParam<float> {};

TEST_P(UnderTimeScale, DelayedCallsAndRoutinesRunOnGameTime) {
  const float scale = GetParam();
  Fixture f(scale);
  const double start = f.engine.clock().time;
  f.timer->invoke("Ping", 0.1f);
  f.timer->invoke("Ping", 0.1f);  // a second pending call of the same name
  f.timer->invoke("Ping", 0.3f);
  f.timer->startRoutine(f.timer->count(7, 0.1f, 3));
  f.runReal(1.0);
  if (scale == 0.0f) {
    EXPECT_TRUE(f.timer->pings.empty());
    EXPECT_TRUE(f.timer->steps.empty());
    EXPECT_EQ(f.engine.scene()->scheduler().pendingCalls(), 3u);
    return;
  }
  ASSERT_EQ(f.timer->pings.size(), 3u);
  // A call runs in the first frame at or after its due time.
  const double frame = 0.02 * scale;
  EXPECT_NEAR(f.timer->pings[0] - start, 0.1, frame + 1e-6);
  EXPECT_GE(f.timer->pings[0] - start, 0.1 - 1e-6);
  EXPECT_NEAR(f.timer->pings[2] - start, 0.3, frame + 1e-6);
  ASSERT_EQ(f.timer->steps.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.timer->steps[i].second - start, 0.1 * (i + 1), (i + 1) * frame + 1e-6);
  EXPECT_EQ(f.engine.scene()->scheduler().liveRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, UnderTimeScale, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST(Scheduler, CancelRemovesEveryPendingCallOfThatName) {
  Fixture f(1.0f);
  f.timer->invoke("Ping", 0.1f);
  f.timer->invoke("Ping", 0.2f);
  EXPECT_TRUE(f.timer->isInvoking("Ping"));
  f.timer->cancelInvoke("Ping");
  EXPECT_FALSE(f.timer->isInvoking("Ping"));
  f.runReal(0.5);
  EXPECT_TRUE(f.timer->pings.empty());
}

TEST(Scheduler, UnknownOperationIsLoggedNotCalled) {
  Fixture f(1.0f);
  f.timer->invoke("Nope", 0.1f);
  EXPECT_TRUE(f.engine.log().contains(eng::LogLevel::Error, "no operation 'Nope'"));
  EXPECT_EQ(f.engine.scene()->scheduler().pendingCalls(), 0u);
}

TEST(Scheduler, RoutineRunsAtOnceToItsFirstWaitAndCanStopItself) {
  Fixture f(1.0f);
  f.timer->startRoutine(f.timer->stopsItself());
  EXPECT_EQ(f.timer->steps.size(), 1u);
  f.runReal(0.5);
  EXPECT_EQ(f.timer->steps.size(), 1u);
  EXPECT_EQ(f.engine.scene()->scheduler().liveRoutines(), 0u);
}

TEST(Scheduler, StoppedRoutineNeverResumes) {
  Fixture f(1.0f);
  const eng::RoutineId id = f.timer->startRoutine(f.timer->count(1, 0.1f, 5));
  // Seven or eight ticks, 0.14 to 0.16 s: past the first wait at 0.1 and short of the second near
  // 0.2, so exactly one entry exists when the routine is stopped.
  f.runReal(0.15);
  f.timer->stopRoutine(id);
  f.runReal(1.0);
  EXPECT_EQ(f.timer->steps.size(), 1u);
}

TEST(Scheduler, WorkScheduledWithNoDelayWaitsForTheNextFrame) {
  Fixture f(1.0f);
  // A zero wait still gives way to the next frame. If it did not, all three entries would be there
  // as soon as the routine started.
  f.timer->startRoutine(f.timer->count(1, 0.0f, 3));
  f.engine.tick(0.02f);
  EXPECT_EQ(f.timer->steps.size(), 1u);
  f.engine.tick(0.02f);
  EXPECT_EQ(f.timer->steps.size(), 2u);
}

// Delays made in a physics step, as the game makes them: each fires in the step that lies its
// delay later, counted in steps, whatever the time scale (several steps a frame, or several
// frames a step).
struct StepTimer : eng::Component {
  float delay = 0.0f;
  // -1 means nothing is scheduled yet. Once set, it is the step the delays are counted from, and
  // it keeps later steps from scheduling again.
  long madeAt = -1;
  std::vector<long> calls, waits;
  long step() const { return engine().clock().physicsSteps; }
  void Ping() { calls.push_back(step() - madeAt); }
  eng::Routine chained(int times) {
    for (int i = 0; i < times; ++i) {
      co_await eng::wait(delay);
      waits.push_back(step() - madeAt);
    }
  }
  void onPhysicsStep(float) override {
    if (madeAt >= 0) return;
    madeAt = step();
    invoke("Ping", delay);
    startRoutine(chained(3));
  }
  static void reflect(eng::TypeBuilder<StepTimer>& t) { t.op("Ping", &StepTimer::Ping); }
};

struct ExactCase {
  float delay;
  // The delay divided by the 0.02 s step, rounded up: 1.3 gives 65, while 2.29 gives 114.5 and so
  // 115. Chained waits round up one by one, so two of the latter take 230 steps, not 229.
  long steps;
  float timeScale;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.delay << " s at scale " << c.timeScale; }

class ExactTimers : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactTimers, ADelayFiresInTheFirstStepThatReachesIt) {
  const ExactCase c = GetParam();
  eng::Engine engine;
  engine.types().add<StepTimer>("StepTimer");
  auto s = engine.makeScene("s");
  StepTimer& t = s->create("T").addComponent<StepTimer>();
  t.delay = c.delay;
  engine.setScene(std::move(s));
  // The loop below goes on past the third chained wait, so a repeated call would still show up.
  // Scale 3.0 puts three steps in a tick; 0.2 spreads one step over five ticks.
  engine.clock().holds.hold(nullptr, "test", c.timeScale);
  while (engine.clock().physicsSteps < 3 * c.steps + 5) engine.tick(0.02f);
  EXPECT_EQ(t.calls, (std::vector<long>{c.steps}));
  EXPECT_EQ(t.waits, (std::vector<long>{c.steps, 2 * c.steps, 3 * c.steps})) << "chained waits do not drift";
}

INSTANTIATE_TEST_SUITE_P(Delays, ExactTimers,
                         ::testing::Values(ExactCase{1.3f, 65, 1.0f}, ExactCase{1.9f, 95, 1.0f},
                                           ExactCase{2.0f, 100, 1.0f}, ExactCase{6.3f, 315, 1.0f},
                                           ExactCase{1.1f, 55, 1.0f}, ExactCase{2.29f, 115, 1.0f},
                                           ExactCase{1.3f, 65, 0.3f}, ExactCase{1.9f, 95, 0.5f},
                                           ExactCase{2.0f, 100, 3.0f}, ExactCase{6.3f, 315, 0.2f}),
                         [](const ::testing::TestParamInfo<ExactCase>& i) {
                           return std::to_string(i.param.steps) + "StepsAtScale" +
                                  std::to_string(std::lround(i.param.timeScale * 10)) + "Tenths";
                         });

TEST(Scheduler, TimedWorkRunsInItsStepEvenWhenAFrameHoldsSeveral) {
  // Two steps a frame: a call due at the first of them runs there, not a step later.
  eng::Engine engine;
  engine.types().add<StepTimer>("StepTimer");
  auto s = engine.makeScene("s");
  StepTimer& t = s->create("T").addComponent<StepTimer>();
  t.delay = 0.02f;
  engine.setScene(std::move(s));
  // The first step schedules the call and the second, 0.02 s later in the same tick, runs it: one
  // step apart.
  engine.tick(0.04f);
  engine.tick(0.04f);
  EXPECT_EQ(t.calls, (std::vector<long>{1}));
}

}  // namespace
