// Transitions, parameters, blending, root motion and the component's life.
#include <functional>

#include "AnimFixture.h"

namespace {

using anim_test::level;
using anim_test::pitchOf;
using anim_test::World;

// Two poses of the bone "Arm": "still" (pitch 0 at x 1) and "raise" (pitch 60, lifted by 2).
const std::string kPoses = R"(
  "still": { "length": 1, "loop": true, "tracks": [ { "path": "Arm", "position": [[0, [1, 0, 0]]], "rotation": [[0, [0, 0, 0]]] } ] },
  "raise": { "length": 1, "loop": true, "tracks": [ { "path": "Arm", "position": [[0, [1, 2, 0]]], "rotation": [[0, [60, 0, 0]]] } ] },
  "swing": { "length": 1, "tracks": [ { "path": "Arm", "rotation": [[0, [0, 0, 0]], [1, [60, 0, 0]]] } ] })";

// Puts the three pose clips and the given machine, as asset "m", on /Guy. kPoses has no outer
// braces of its own, which is why they are added here. It must stay defined above the constants
// built with this function, since those are initialised in order of definition.
std::string withMachine(const std::string& machine) {
  return level("{" + kPoses + R"(, "m": )" + machine + "}", R"([ { "type": "StateMachine", "machine": "m" } ])");
}

eng::Transform& arm(World& w) { return *w.object("/Guy").transform().find("Arm"); }

// ---- triggers ----

const std::string kStrike = withMachine(R"({
  "parameters": { "strike": "trigger" },
  "states": [ { "name": "idle", "clip": "still" }, { "name": "strike", "clip": "swing" } ],
  "transitions": [ { "from": "idle", "to": "strike", "when": ["strike"] },
                   { "from": "strike", "to": "idle", "exitTime": 1 } ] })");

// The first tick takes the trigger and enters "strike", which ends after 1 s of its clip. Of the
// 1.6 s played in all, 0.6 s remain for "idle"; had the second setTrigger been counted separately,
// the machine would be in "strike" again at the end.
TEST(Triggers, AreConsumedOnceByTheTransitionThatUsesThem) {
  World w;
  w.load(kStrike);
  auto& sm = w.machine("/Guy");
  sm.setTrigger("strike");
  sm.setTrigger("strike");  // setting twice is still one trigger
  w.run(0.1f, 0.1f);
  EXPECT_EQ(sm.stateName(), "strike");
  EXPECT_FALSE(sm.getBool("strike"));
  w.run(1.5f, 0.1f);
  EXPECT_EQ(sm.stateName(), "idle");  // back after the exit time, and not struck again
}

// A trigger set in a state with no transition for it is kept, not dropped at the end of the frame.
// Here it is set at 0.5 s, the first strike ends at 1.0 s, and at 1.1 s the machine is 0.1 s into
// the second one.
TEST(Triggers, WaitForATransitionThatCanUseThem) {
  World w;
  w.load(kStrike);
  auto& sm = w.machine("/Guy");
  sm.setTrigger("strike");
  w.run(0.5f, 0.1f);
  sm.setTrigger("strike");  // nothing leaves "strike" on it: it stays set
  EXPECT_TRUE(sm.getBool("strike"));
  w.run(0.6f, 0.1f);  // back to idle at 1.0, and at once into the second strike
  EXPECT_EQ(sm.stateName(), "strike");
  EXPECT_FALSE(sm.getBool("strike"));
}

// Both calls come before the first tick, so the transition never gets to see the trigger.
TEST(Triggers, ResetTriggerTakesItBack) {
  World w;
  w.load(kStrike);
  auto& sm = w.machine("/Guy");
  sm.setTrigger("strike");
  sm.resetTrigger("strike");
  w.run(0.5f, 0.1f);
  EXPECT_EQ(sm.stateName(), "idle");
}

// ---- exit times ----

struct ExitCase {
  const char* name;
  const char* stateA;  // the state left at its exit time
  // Counted along the clip and not wrapped at a loop end: 1.5 on a looping clip means halfway
  // through its second pass.
  float exitTime;
  float rate;     // value of the speed parameter
  // The exit time divided by the state's total speed. For "faster_state" that is 0.75 / (0.5 * 4)
  // = 0.375.
  float exitsAt;  // game seconds
};

struct ExitStep {
  ExitCase exit;
  float step;
};
void PrintTo(const ExitStep& c, std::ostream* os) { *os << c.exit.name << " in steps of " << c.step << " s"; }

class ExitTimes : public testing::TestWithParam<ExitStep> {};

// The transition happens at the exact moment the exit time is reached, whatever the step: the
// time left over in the step is already played in the next state.
TEST_P(ExitTimes, AreMetAtTheExactMoment) {
  const auto& [c, step] = GetParam();
  World w;
  // "rate" is declared for all cases, so the setFloat below is valid even where state "a" does not
  // use it. std::to_string writes six decimals, such as 0.750000, which is valid JSON.
  w.load(withMachine(std::string(R"({ "parameters": { "rate": { "type": "float", "default": 1 } },
    "states": [ )") + c.stateA +
                     R"(, { "name": "b", "clip": "still" } ],
    "transitions": [ { "from": "a", "to": "b", "exitTime": )" +
                     std::to_string(c.exitTime) + " } ] }"));
  auto& sm = w.machine("/Guy");
  sm.setFloat("rate", c.rate);
  const float total = 1.6f;
  w.run(total, step);
  // World::run plays whole steps only, so the time played can be less than the total: with steps
  // of 0.3 s it makes 5 of them and plays 1.5 s, not 1.6 s.
  const float played = static_cast<float>(static_cast<int>(total / step + 1e-3f)) * step;
  EXPECT_EQ(sm.stateName(), "b");
  // Time left over in the step that reaches the exit must show up in "b". The value keeps counting
  // past 1 on a looping clip: "faster_state" in steps of 0.1 s expects 1.6 - 0.375 = 1.225.
  EXPECT_NEAR(sm.normalizedTime(), played - c.exitsAt, 1e-4f);  // "still" lasts 1 s
}

// Pairs the exit cases with steps from far below the exit time to one that covers the whole run.
// The table is local, but its pointers refer to string literals, so the copies stay valid after
// the return.
std::vector<ExitStep> exitCases() {
  const ExitCase cases[] = {
      {"end_of_clip", R"({ "name": "a", "clip": "swing" })", 1.0f, 1.0f, 1.0f},
      {"within_clip", R"({ "name": "a", "clip": "swing" })", 0.75f, 1.0f, 0.75f},
      {"faster_state", R"({ "name": "a", "clip": "swing", "speed": 0.5, "speedParameter": "rate" })", 0.75f, 4.0f,
       0.375f},
      {"second_pass_of_a_loop", R"({ "name": "a", "clip": "still" })", 1.5f, 1.0f, 1.5f},
  };
  std::vector<ExitStep> out;
  for (const ExitCase& c : cases)
    for (float step : {1.0f / 60.0f, 0.1f, 0.3f, 0.8f, 1.6f}) out.push_back({c, step});
  return out;
}

// Test names must be unique within the suite. The step is cut to whole milliseconds, so 1/60 s
// becomes 16; two steps within the same millisecond would clash.
INSTANTIATE_TEST_SUITE_P(Table, ExitTimes, testing::ValuesIn(exitCases()), [](const auto& p) {
  return std::string(p.param.exit.name) + "_step" + std::to_string(static_cast<int>(p.param.step * 1000)) + "ms";
});

// An exit time is the earliest moment to leave, not the only one. "swing" passes 0.5 and stops at
// its end while "go" is false, and the transition must still be possible on a later tick.
TEST(ExitTimes, WaitForTheConditionsToo) {
  World w;
  w.load(withMachine(R"({ "parameters": { "go": "bool" },
    "states": [ { "name": "a", "clip": "swing" }, { "name": "b", "clip": "still" } ],
    "transitions": [ { "from": "a", "to": "b", "exitTime": 0.5, "when": ["go"] } ] })"));
  auto& sm = w.machine("/Guy");
  w.run(2.0f, 0.1f);
  EXPECT_EQ(sm.stateName(), "a");  // the exit time has long passed, the condition has not held
  sm.setBool("go", true);
  w.run(0.1f, 0.1f);
  EXPECT_EQ(sm.stateName(), "b");
}

// ---- conditions ----

struct CondCase {
  const char* name;
  const char* when;  // the transition's conditions
  // Runs after loading and before the first tick. An empty function leaves the parameters at their
  // defaults.
  std::function<void(eng::anim::StateMachine&)> set;
  bool taken;
};
void PrintTo(const CondCase& c, std::ostream* os) { *os << c.name; }

class Conditions : public testing::TestWithParam<CondCase> {};

// The transition has no exit time and no blend, so its conditions alone decide it, and one tick is
// enough to see the result.
TEST_P(Conditions, DecideTheTransition) {
  const CondCase& c = GetParam();
  World w;
  w.load(withMachine(std::string(R"({
    "parameters": { "b": "bool", "i": "int", "f": { "type": "float", "default": 0.5 }, "t": "trigger" },
    "states": [ { "name": "idle", "clip": "still" }, { "name": "go", "clip": "raise" } ],
    "transitions": [ { "from": "idle", "to": "go", "when": )") +
                     c.when + " } ] }"));
  auto& sm = w.machine("/Guy");
  c.set(sm);
  w.run(0.1f, 0.1f);
  EXPECT_EQ(sm.stateName(), c.taken ? "go" : "idle");
}

using SM = eng::anim::StateMachine;
// The comparison rows also test the limit itself: with "i" at 2, both > 2 and < 2 must fail. The
// float rows can use == and != because 0.5 has an exact binary form, both in the default and in
// the condition.
const CondCase kConditions[] = {
    {"bool_true", R"(["b"])", [](SM& s) { s.setBool("b", true); }, true},
    {"bool_true_unset", R"(["b"])", [](SM&) {}, false},
    {"bool_false", R"(["!b"])", [](SM&) {}, true},
    {"bool_false_set", R"(["!b"])", [](SM& s) { s.setBool("b", true); }, false},
    {"bool_op_false", R"([{ "param": "b", "op": "false" }])", [](SM& s) { s.setBool("b", true); }, false},
    {"int_greater", R"([{ "param": "i", "op": ">", "value": 2 }])", [](SM& s) { s.setInt("i", 3); }, true},
    {"int_greater_equal", R"([{ "param": "i", "op": ">", "value": 2 }])", [](SM& s) { s.setInt("i", 2); }, false},
    {"int_less", R"([{ "param": "i", "op": "<", "value": 2 }])", [](SM& s) { s.setInt("i", 1); }, true},
    {"int_less_equal", R"([{ "param": "i", "op": "<", "value": 2 }])", [](SM& s) { s.setInt("i", 2); }, false},
    {"int_equals", R"([{ "param": "i", "op": "==", "value": 3 }])", [](SM& s) { s.setInt("i", 3); }, true},
    {"int_equals_other", R"([{ "param": "i", "op": "==", "value": 3 }])", [](SM& s) { s.setInt("i", 4); }, false},
    {"int_not_equals", R"([{ "param": "i", "op": "!=", "value": 3 }])", [](SM& s) { s.setInt("i", 4); }, true},
    {"int_not_equals_same", R"([{ "param": "i", "op": "!=", "value": 3 }])", [](SM& s) { s.setInt("i", 3); }, false},
    {"float_greater", R"([{ "param": "f", "op": ">", "value": 0.5 }])", [](SM& s) { s.setFloat("f", 0.6f); }, true},
    {"float_greater_default", R"([{ "param": "f", "op": ">", "value": 0.5 }])", [](SM&) {}, false},
    {"float_less", R"([{ "param": "f", "op": "<", "value": 0.5 }])", [](SM& s) { s.setFloat("f", 0.4f); }, true},
    {"float_equals", R"([{ "param": "f", "op": "==", "value": 0.5 }])", [](SM&) {}, true},
    {"float_not_equals", R"([{ "param": "f", "op": "!=", "value": 0.5 }])", [](SM&) {}, false},
    {"trigger_set", R"(["t"])", [](SM& s) { s.setTrigger("t"); }, true},
    {"trigger_unset", R"(["t"])", [](SM&) {}, false},
    {"trigger_not_set", R"(["!t"])", [](SM&) {}, true},
    {"trigger_not_set_while_set", R"(["!t"])", [](SM& s) { s.setTrigger("t"); }, false},
    {"all_must_hold", R"(["b", { "param": "i", "op": ">", "value": 0 }])", [](SM& s) { s.setBool("b", true); }, false},
    {"all_hold", R"(["b", { "param": "i", "op": ">", "value": 0 }])",
     [](SM& s) {
       // With "i" at 1 both conditions hold. The row above leaves it at 0, where 0 > 0 fails
       // although "b" is true.
       s.setBool("b", true);
       s.setInt("i", 1);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Table, Conditions, testing::ValuesIn(kConditions), [](const auto& p) { return p.param.name; });

// Both transitions are possible on the first tick, and the "*" one wins although it is listed
// second. "b" then stays true, so if "*" could enter its own target again, "any" would restart on
// each tick and never get beyond 0.1.
TEST(Conditions, AnyStateTransitionsComeFirstButNeverReenterTheirTarget) {
  World w;
  w.load(withMachine(R"({ "parameters": { "b": "bool" },
    "states": [ { "name": "idle", "clip": "still" }, { "name": "own", "clip": "still" }, { "name": "any", "clip": "swing" } ],
    "transitions": [ { "from": "idle", "to": "own", "when": ["b"] }, { "from": "*", "to": "any", "when": ["b"] } ] })"));
  auto& sm = w.machine("/Guy");
  sm.setBool("b", true);
  w.run(0.5f, 0.1f);
  EXPECT_EQ(sm.stateName(), "any");
  EXPECT_NEAR(sm.normalizedTime(), 0.5f, 1e-4f);  // not restarted every frame
}

// ---- blending ----

const std::string kUpDown = withMachine(R"({ "parameters": { "up": "bool" },
  "states": [ { "name": "still", "clip": "still" }, { "name": "raise", "clip": "raise" } ],
  "transitions": [ { "from": "still", "to": "raise", "when": ["up"], "blend": 0.5 },
                   { "from": "raise", "to": "still", "when": ["!up"], "blend": 0.5 } ] })");

// Blend times are in seconds: 0.25 of 0.5 s is halfway, giving pitch 30 between 0 and 60 and
// height 1 between 0 and 2. The second run ends at 0.55 s, a step past the end of the blend, so
// that rounding in the summed steps cannot leave it unfinished.
TEST(Blending, CrossFadesAndReachesTheTargetPose) {
  World w;
  w.load(kUpDown);
  auto& sm = w.machine("/Guy");
  sm.setBool("up", true);
  w.run(0.25f, 0.05f);
  EXPECT_TRUE(sm.inTransition());
  EXPECT_NEAR(pitchOf(arm(w)), 30.0f, 0.01f);
  EXPECT_NEAR(arm(w).localPosition().y, 1.0f, 1e-4f);
  w.run(0.3f, 0.05f);
  EXPECT_FALSE(sm.inTransition());
  EXPECT_NEAR(pitchOf(arm(w)), 60.0f, 1e-3f);
  EXPECT_NEAR(arm(w).localPosition().y, 2.0f, 1e-5f);
}

TEST(Blending, AnInterruptedBlendFadesOnFromThePoseReached) {
  World w;
  w.load(kUpDown);
  auto& sm = w.machine("/Guy");
  sm.setBool("up", true);
  w.run(0.25f, 0.05f);  // halfway: pitch 30
  sm.setBool("up", false);
  w.run(0.05f, 0.05f);  // a tenth of the way back to 0
  EXPECT_EQ(sm.stateName(), "still");
  EXPECT_NEAR(pitchOf(arm(w)), 27.0f, 0.01f);
  w.run(0.5f, 0.05f);
  EXPECT_NEAR(pitchOf(arm(w)), 0.0f, 1e-3f);
}

// ---- root motion ----

TEST(RootMotion, MovesTheObjectWhenOnAndTheBoneWhenOff) {
  World w;
  const std::string walkers = R"({ "assets": {
      "walk": { "length": 1, "loop": true, "tracks": [ { "path": "Arm", "position": [[0, [1, 0, 0]], [1, [1, 0.5, 2]]] } ] },
      "m": { "root": "Arm", "states": [ { "name": "walk", "clip": "walk" } ] } },
    "objects": [
      { "name": "On", "rotation": [0, 90, 0], "components": [ { "type": "StateMachine", "machine": "m", "rootMotion": true } ],
        "children": [ { "name": "Arm" } ] },
      { "name": "Off", "components": [ { "type": "StateMachine", "machine": "m" } ], "children": [ { "name": "Arm" } ] } ] })";
  w.load(walkers);
  // This crosses one loop end on purpose. Travel must add up over it, 2 + 0.5 = 2.5, instead of
  // jumping back by 2 when the clip starts again.
  w.run(1.25f, 0.05f);  // 2.5 units of travel along the clip's +Z
  eng::Transform& on = w.object("/On").transform();
  EXPECT_NEAR(on.position().x, 2.5f, 1e-3f);  // turned 90 degrees: its forward is world +X
  EXPECT_NEAR(on.position().z, 0.0f, 1e-3f);
  const eng::Vec3 onBone = on.find("Arm")->localPosition();
  EXPECT_NEAR(onBone.z, 0.0f, 1e-5f);    // horizontal travel taken out of the bone
  // A quarter into the second pass the height is 0.25 * 0.5 = 0.125. Only horizontal travel is
  // moved to the object.
  EXPECT_NEAR(onBone.y, 0.125f, 1e-4f);  // the rest of the track stays on it
  eng::Transform& off = w.object("/Off").transform();
  EXPECT_EQ(off.position(), eng::Vec3(0.0f));
  // Without root motion the bone is back near the start of its track after the loop end: 0.25 * 2
  // = 0.5, not 2.5.
  EXPECT_NEAR(off.find("Arm")->localPosition().z, 0.5f, 1e-4f);
}

// ---- the component ----

TEST(StateMachineComponent, ResetReturnsToTheDefaultStateAndPoseAtOnce) {
  World w;
  w.load(kUpDown);
  auto& sm = w.machine("/Guy");
  sm.setBool("up", true);
  w.run(1.0f, 0.1f);
  ASSERT_EQ(sm.stateName(), "raise");
  // Called by name, the way a clip event calls an operation; the result tells whether the
  // component has it.
  EXPECT_TRUE(sm.call("reset"));
  EXPECT_EQ(sm.stateName(), "still");
  EXPECT_FALSE(sm.getBool("up"));
  EXPECT_FALSE(sm.inTransition());
  EXPECT_NEAR(pitchOf(arm(w)), 0.0f, 1e-4f);
  EXPECT_EQ(sm.normalizedTime(), 0.0f);
}

// A wrong name is reported once, not on each call, so code that sets it every frame does not flood
// the log. Reads of an unknown parameter give 0, and its index is -1.
TEST(StateMachineComponent, UnknownOrMismatchedParametersWarnOnceAndChangeNothing) {
  World w;
  w.load(kUpDown);
  auto& sm = w.machine("/Guy");
  for (int i = 0; i < 3; ++i) sm.setBool("dwon", true);
  EXPECT_EQ(w.warnings("\"dwon\""), 1);
  sm.setInt("up", 1);  // "up" is a bool
  EXPECT_EQ(w.warnings("\"up\" is bool"), 1);
  EXPECT_EQ(sm.getInt("dwon"), 0);
  EXPECT_EQ(sm.parameterIndex("dwon"), -1);
  // Had setInt written to the bool, "up" would be true and the machine would have left for
  // "raise".
  w.run(0.5f, 0.1f);
  EXPECT_EQ(sm.stateName(), "still");
}

// The component is added in code, after loading, so it has no machine and the loader had no chance
// to refuse it. The setter and the two ticks share a single warning, and the state name stays
// empty.
TEST(StateMachineComponent, WithoutAMachineWarnsAndDoesNothing) {
  World w;
  eng::Scene& s = w.load(level("{}", "[]"));
  auto& sm = s.findByPath("/Guy")->addComponent<eng::anim::StateMachine>();
  sm.setTrigger("strike");
  w.run(0.2f, 0.1f);
  EXPECT_EQ(sm.stateName(), "");
  EXPECT_EQ(w.warnings("no state machine"), 1);
}

// The second spent switched off would carry play past the event at 0.5 if time still ran. After
// switching on, play goes on from 0.3 to 0.6 and passes the event once.
TEST(StateMachineComponent, SwitchedOffItHoldsItsPoseTimeAndEvents) {
  World w;
  w.load(level(R"({ "swing": { "length": 1, "events": [ { "time": 0.5, "call": "A" } ],
                               "tracks": [ { "path": "Arm", "rotation": [[0, [0, 0, 0]], [1, [60, 0, 0]]] } ] },
                    "m": { "states": [ { "name": "s", "clip": "swing" } ] } })",
               R"([ { "type": "Recorder" }, { "type": "StateMachine", "machine": "m" } ])"));
  auto& sm = w.machine("/Guy");
  w.run(0.3f, 0.1f);
  sm.setEnabled(false);
  const float pitch = pitchOf(arm(w));
  w.run(1.0f, 0.1f);
  EXPECT_NEAR(sm.normalizedTime(), 0.3f, 1e-4f);
  // Compared exactly, because a component that is off must leave the bone as it is, not merely
  // close to it.
  EXPECT_EQ(pitchOf(arm(w)), pitch);
  EXPECT_TRUE(w.recorder("/Guy").calls.empty());
  sm.setEnabled(true);
  w.run(0.3f, 0.1f);
  EXPECT_EQ(w.recorder("/Guy").count("A"), 1);
}

// The original ticks once before it is copied, so the copy is made from a machine that has already
// animated its bones. A copy that kept using those bones would raise the arm of /Guy instead of
// its own.
TEST(StateMachineComponent, CopiesAnimateTheirOwnBones) {
  World w;
  eng::Scene& s = w.load(kUpDown);
  w.run(0.1f, 0.1f);
  eng::GameObject& copy = s.instantiate(w.object("/Guy"));
  // A name of its own keeps the lookups of "/Guy" below on the original.
  copy.name = "Copy";
  // Parameter values belong to the component, not to the shared machine asset: "up" stays false on
  // the original, which therefore remains in "still".
  copy.component<eng::anim::StateMachine>()->setBool("up", true);
  w.run(1.0f, 0.1f);
  EXPECT_NEAR(pitchOf(*copy.transform().find("Arm")), 60.0f, 1e-3f);
  EXPECT_NEAR(pitchOf(arm(w)), 0.0f, 1e-4f);
  EXPECT_EQ(w.machine("/Guy").stateName(), "still");
}

}  // namespace
