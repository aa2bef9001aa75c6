/*
 * Pins down when a component's hooks run, by comparing the lines a probe writes with the lines
 * expected. The tests build a scene in a World, attach labelled probes, hand the scene to the
 * engine and tick it. The probes share one journal, and emptying it between steps makes the next
 * check cover only what happened since. Together the tests follow a component from scene start
 * through ticks, switching off, destruction and scene change; the last one covers searches by
 * path, tag and type.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using testing_support::Probe;

namespace {

struct World {
  // The journal outlives the engine: tearing the last scene down still writes into it.
  std::vector<std::string> journal;
  eng::Engine engine;
  World() { engine.types().add<Probe>("Probe"); }

  // Label and journal have to be filled in before the scene starts, since the first lines are
  // written while it is being set. Label a gives lines such as a.step.
  Probe& probe(eng::GameObject& go, const std::string& label) {
    auto& p = go.addComponent<Probe>();
    p.label = label;
    p.journal = &journal;
    return p;
  }
  // The reference is taken first because the move empties the pointer; the scene itself stays at
  // its address and now belongs to the engine.
  eng::Scene& start(std::unique_ptr<eng::Scene> s) {
    eng::Scene& ref = *s;
    engine.setScene(std::move(s));
    return ref;
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST(Lifecycle, OneTickRunsThePointsInOrder) {
  World w;
  auto s = w.engine.makeScene("s");
  auto& go = s->create("A");
  w.probe(go, "a");
  w.start(std::move(s));
  // Both lines come from setting the scene; creation waits for the first tick, which at 0.02 s
  // owes exactly one step.
  EXPECT_EQ(w.take(), (Lines{"a.beforeCreate", "a.on"}));
  w.engine.tick(0.02f);
  EXPECT_EQ(w.take(), (Lines{"a.create", "a.step", "a.frame", "a.late", "a.gui"}));
}

TEST(Lifecycle, PhysicsStepsFollowAccumulatedGameTime) {
  World w;
  auto s = w.engine.makeScene("s");
  w.probe(s->create("A"), "a");
  w.start(std::move(s));
  w.take();
  w.engine.tick(0.05f);  // two steps owed, 0.01 carried over
  Lines l = w.take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.step"), 2);
  w.engine.tick(0.01f);  // the carried 0.01 completes a third step
  l = w.take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.step"), 1);
  // The hold stops game time: half a second would otherwise hold 25 steps of 0.02 s, yet none is
  // run, while the frame hook still gets its one call.
  w.engine.clock().holds.hold(nullptr, "test");
  w.engine.tick(0.5f);
  l = w.take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.step"), 0);
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.frame"), 1);
}

// What switching off, deactivating, destroying and changing scene do to the hooks and to
// pending delayed calls.
struct OffCase {
  const char* name;
  std::function<void(eng::Scene&, Probe&)> act;
  bool stepsAfter;
  bool delayedCallRuns;
  // The lines written by the act itself and by one tick of zero length, in exact order.
  Lines journalOfAct;
};

// Lets gtest print a failing case by its name; it finds this function through the argument's
// namespace, so it has to stay beside OffCase.
void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class SwitchOff : public ::testing::TestWithParam<OffCase> {};

TEST_P(SwitchOff, HooksAndDelayedCalls) {
  const OffCase& c = GetParam();
  World w;
  auto s = w.engine.makeScene("s");
  Probe& p = w.probe(s->create("A"), "a");
  eng::Scene& scene = w.start(std::move(s));
  w.engine.tick(0.02f);
  p.invoke("Ping", 0.05f);
  w.take();
  c.act(scene, p);
  // Zero length adds no game time, so neither a step nor the ping due in 0.05 s can slip into the
  // lines compared next.
  w.engine.tick(0.0f);  // let deferred work happen
  EXPECT_EQ(w.take(), c.journalOfAct) << c.name;
  for (int i = 0; i < 5; ++i) w.engine.tick(0.02f);
  const Lines l = w.take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.step") > 0, c.stepsAfter) << c.name;
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.Ping"), c.delayedCallRuns ? 1 : 0) << c.name;
}

// Switching off and deactivating stop the steps but leave the pending ping alive; destroying ends
// both. The first case is the control.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchOff,
    ::testing::Values(OffCase{"nothing", [](eng::Scene&, Probe&) {}, true, true, {"a.frame", "a.late", "a.gui"}},
                      OffCase{
                          "switched off", [](eng::Scene&, Probe& p) { p.setEnabled(false); }, false, true, {"a.off"}},
                      OffCase{"object deactivated",
                              [](eng::Scene&, Probe& p) { p.gameObject().setActive(false); },
                              false,
                              true,
                              {"a.off"}},
                      // Destruction waits for the end of the tick: the last frame still runs.
                      OffCase{"destroyed",
                              [](eng::Scene& s, Probe& p) { s.destroy(&p); },
                              false,
                              false,
                              {"a.frame", "a.late", "a.gui", "a.off", "a.destroy"}},
                      OffCase{"object destroyed",
                              [](eng::Scene& s, Probe& p) { s.destroy(&p.gameObject()); },
                              false,
                              false,
                              {"a.frame", "a.late", "a.gui", "a.off", "a.destroy"}}),
    [](const auto& tc) {
      std::string n = tc.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Lifecycle, SceneChangeEndsDelayedCallsAndRoutines) {
  World w;
  auto s = w.engine.makeScene("first");
  Probe& p = w.probe(s->create("A"), "a");
  w.start(std::move(s));
  w.engine.tick(0.02f);
  p.invoke("Ping", 0.05f);
  w.take();
  // The old scene is shut down inside this call, before another tick, so off and destroy are
  // already in the journal. The probe must not be used once ticking resumes.
  w.engine.setScene(w.engine.makeScene("second"));
  EXPECT_EQ(w.take(), (Lines{"a.off", "a.destroy"}));
  for (int i = 0; i < 5; ++i) w.engine.tick(0.02f);
  EXPECT_TRUE(w.take().empty());
}

TEST(Lifecycle, ComponentSwitchedOffInDataIsCreatedWhenFirstSwitchedOn) {
  World w;
  auto s = w.engine.makeScene("s");
  Probe& p = w.probe(s->create("A"), "a");
  // Switched off before the scene starts, as data would have it: beforeCreate still runs, but on
  // and create wait for the switch.
  p.setEnabled(false);
  w.start(std::move(s));
  w.engine.tick(0.02f);
  EXPECT_EQ(w.take(), (Lines{"a.beforeCreate"}));
  p.setEnabled(true);
  w.engine.tick(0.02f);
  EXPECT_EQ(w.take(), (Lines{"a.on", "a.create", "a.step", "a.frame", "a.late", "a.gui"}));
  p.setEnabled(false);
  p.setEnabled(true);
  w.engine.tick(0.02f);
  const Lines l = w.take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.create"), 0);  // creation runs once
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheStep) {
  World w;
  auto s = w.engine.makeScene("s");
  auto& a = s->create("A");
  auto& b = s->create("B");
  w.probe(a, "a");
  w.probe(b, "b");
  eng::Scene& scene = w.start(std::move(s));
  scene.destroy(&a);
  EXPECT_TRUE(eng::alive(&a));  // still there until the step ends
  w.engine.tick(0.02f);
  EXPECT_FALSE(eng::alive(&a));
  EXPECT_EQ(scene.find("A"), nullptr);
  EXPECT_EQ(scene.rootTransforms().size(), 1u);
}

TEST(Lifecycle, KeptAliveObjectTravelsOnceAcrossLoads) {
  World w;
  auto s = w.engine.makeScene("first");
  auto& music = s->create("Music");
  Probe& p = w.probe(music, "m");
  w.start(std::move(s));
  w.engine.keepAlive(&music);
  w.engine.tick(0.02f);
  // Drops the creation lines of the first scene, so the zero count of creations below speaks for
  // the three loads alone.
  w.take();
  for (int i = 0; i < 3; ++i) {
    w.engine.setScene(w.engine.makeScene("next"));
    w.engine.tick(0.02f);
  }
  ASSERT_TRUE(eng::alive(&music));
  EXPECT_EQ(&music.scene(), w.engine.scene());
  EXPECT_EQ(w.engine.scene()->find("Music"), &music);
  const Lines l = w.take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "m.create"), 0);
  EXPECT_EQ(std::count(l.begin(), l.end(), "m.destroy"), 0);
  EXPECT_TRUE(p.running());
}

TEST(Lifecycle, FindsByTagPathAndComponentSearch) {
  World w;
  auto s = w.engine.makeScene("s");
  auto& root = s->create("Root");
  auto& arm = s->create("Arm", &root.transform());
  auto& hand = s->create("Hand", &arm.transform());
  hand.tag = "viking";
  Probe& p = w.probe(arm, "arm");
  eng::Scene& scene = w.start(std::move(s));
  EXPECT_EQ(scene.findByPath("/Root/Arm/Hand"), &hand);
  EXPECT_EQ(scene.findByPath("/Root/Leg"), nullptr);
  EXPECT_EQ(scene.findWithTag("viking"), &hand);
  EXPECT_EQ(hand.componentInParent<Probe>(), &p);
  EXPECT_EQ(root.componentInChildren<Probe>(), &p);
  // Hand's own switch stays on, but its parent is now off, so it drops out of the tag search as
  // well. The component search skips switched-off objects too unless passed true.
  arm.setActive(false);
  EXPECT_EQ(scene.findWithTag("viking"), nullptr);
  EXPECT_EQ(root.componentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.componentInChildren<Probe>(true), &p);
}

}  // namespace
