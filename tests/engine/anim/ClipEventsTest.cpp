// Clip events fire exactly once each time play passes their time, whatever the step size and
// time scale, across loop ends and when playing backwards.
#include <cmath>

#include "AnimFixture.h"

namespace {

using anim_test::World;

std::string eventLevel(bool loop, bool backwards) {
  const std::string clip = loop ? R"({ "length": 1, "loop": true, "events": [
        { "time": 0, "call": "A" }, { "time": 0.3, "call": "B" }, { "time": 0.75, "call": "C" } ] })"
                                : R"({ "length": 1, "events": [
        { "time": 0, "call": "A" }, { "time": 0.3, "call": "B" }, { "time": 1, "call": "C" } ] })";
  const std::string machine =
      std::string(R"({ "states": [ { "name": "s", "clip": "clip", "speed": )") + (backwards ? "-1" : "1") + " } ] }";
  return anim_test::level(R"({ "clip": )" + clip + R"(, "m": )" + machine + " }",
                          R"([ { "type": "Recorder" }, { "type": "StateMachine", "machine": "m" } ])");
}

struct StepCase {
  float step;   // game seconds per frame
  float scale;  // time scale
  bool loop;
  bool backwards;
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.step << " s steps at time scale " << c.scale << (c.loop ? ", looping" : "")
      << (c.backwards ? ", backwards" : "");
}

std::string caseName(const testing::TestParamInfo<StepCase>& info) {
  const StepCase& c = info.param;
  return "step" + std::to_string(static_cast<int>(std::lround(c.step * 1000))) + "ms_scale" +
         std::to_string(static_cast<int>(c.scale * 10)) + (c.loop ? "_loop" : "_once") +
         (c.backwards ? "_backwards" : "");
}

class EventsAtAnyStep : public testing::TestWithParam<StepCase> {};

// 3 to 3.2 s of play (the steps of 0.25 and 0.5 s land exactly on event times and loop ends): a looping 1 s clip passes
// 0 four times (0, 1, 2, 3), 0.3 and 0.75 three times; backwards from its end it passes 1 (= 0), 0, -1, -2 and 0.3,
// 0.75 three times. A clip that does not loop passes each of its events once.
TEST_P(EventsAtAnyStep, EachEventOncePerPass) {
  const StepCase& c = GetParam();
  World w;
  w.load(eventLevel(c.loop, c.backwards));
  w.engine.clock().holds.hold(nullptr, "test", c.scale);
  w.run(3.2f, c.step);
  const anim_test::Recorder& r = w.recorder("/Guy");
  const int expected[3] = {c.loop ? 4 : 1, c.loop ? 3 : 1, c.loop ? 3 : 1};
  EXPECT_EQ(r.count("A"), expected[0]);
  EXPECT_EQ(r.count("B"), expected[1]);
  EXPECT_EQ(r.count("C"), expected[2]);
}

std::vector<StepCase> stepCases() {
  std::vector<StepCase> out;
  for (float step : {0.001f, 1.0f / 60.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.6f, 3.2f})
    for (float scale : {0.5f, 1.0f, 3.0f})
      for (bool loop : {true, false})
        for (bool backwards : {false, true}) out.push_back({step, scale, loop, backwards});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Table, EventsAtAnyStep, testing::ValuesIn(stepCases()), caseName);

TEST(ClipEvents, OneBigStepPassesSeveralEventsAndLoopEndsInOrder) {
  World w;
  w.load(eventLevel(true, false));
  w.engine.tick(2.5f);  // 0 .3 .75 | 1 1.3 1.75 | 2 2.3
  EXPECT_EQ(w.recorder("/Guy").calls, (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A", "B"}));
}

TEST(ClipEvents, BackwardsPassesEventsInReverseOrder) {
  World w;
  w.load(eventLevel(true, true));
  w.engine.tick(2.5f);  // from 1 down to -1.5: 1 .75 .3 0 -.25 -.7 -1 -1.25
  EXPECT_EQ(w.recorder("/Guy").calls, (std::vector<std::string>{"A", "C", "B", "A", "C", "B", "A", "C"}));
}

TEST(ClipEvents, TimeScaleZeroHoldsPlayAtItsStart) {
  World w;
  w.load(eventLevel(true, false));
  w.engine.clock().holds.hold(nullptr, "test");
  for (int i = 0; i < 100; ++i) w.engine.tick(0.1f);
  // Entering the state passes time 0 once; nothing moves after that.
  EXPECT_EQ(w.recorder("/Guy").calls, (std::vector<std::string>{"A"}));
  EXPECT_EQ(w.machine("/Guy").normalizedTime(), 0.0f);
  w.engine.clock().holds.release(nullptr, "test");
  w.engine.tick(0.5f);
  EXPECT_EQ(w.recorder("/Guy").calls, (std::vector<std::string>{"A", "B"}));
}

TEST(ClipEvents, CallEveryComponentOfTheObjectWithTheOperation) {
  World w;
  w.load(R"({ "assets": { "clip": { "length": 1, "events": [ { "time": 0.5, "call": "B" } ] },
                         "m": { "states": [ { "name": "s", "clip": "clip" } ] } },
              "objects": [
                { "name": "Guy", "components": [ { "type": "Recorder" }, { "type": "StateMachine", "machine": "m" },
                                                 { "type": "Recorder" } ] },
                { "name": "Other", "components": [ { "type": "Recorder" } ] } ] })");
  w.run(1.0f, 0.1f);
  auto recorders = w.object("/Guy").components<anim_test::Recorder>();
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[0]->count("B"), 1);
  EXPECT_EQ(recorders[1]->count("B"), 1);
  EXPECT_TRUE(w.recorder("/Other").calls.empty());
}

}  // namespace
