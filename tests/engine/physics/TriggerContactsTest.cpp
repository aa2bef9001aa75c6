/*
 * Drives colliders through trigger volumes one physics step at a time and checks which enter, stay
 * and exit callbacks arrive, in which step and in what order. A Motion row names a kind of visitor
 * and a function that runs before each step. build() sets up the matching objects, and the
 * parameterized test prefixes the recorded lines with the step number and compares the whole list.
 * The separate tests after it cover a destroyed collider, layer filtering and a body that falls
 * under physics.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace {

using physics_test::Fixture;
using physics_test::Recorder;
using Lines = std::vector<std::string>;

// What crosses the volume: each kind spans 0.4 along x, like a box of 0.4.
enum class Visitor { CodeMovedBox, Trigger, KinematicBody, ChildOfMovedParent, Mover };

// Pointers into one built setup, owned by the fixture's world and not by this struct. visitor and
// moved are the same object except for ChildOfMovedParent, where only the parent is moved.
struct Scene {
  eng::GameObject* volume = nullptr;
  eng::GameObject* visitor = nullptr;  // the object whose collider crosses
  eng::GameObject* moved = nullptr;    // the object the motion moves
  eng::Collider* collider = nullptr;
  Recorder* volumeRecorder = nullptr;
};

Scene build(Fixture& f, Visitor kind, bool secondVolume) {
  Scene s;
  s.volume = &f.object("V", {0, 0, 0});
  f.sphere(*s.volume, 1.0f, true);
  s.volumeRecorder = &f.record(*s.volume);
  // The visitor keeps its default layer, so it meets both volumes. V and W share a centre and
  // would report each other from the first step if layers 1 and 2 were not set to ignore each
  // other.
  if (secondVolume) {
    // In the same place, on a layer that does not meet the first volume's.
    s.volume->layer = 1;
    eng::GameObject& w = f.object("W", {0, 0, 0});
    w.layer = 2;
    f.sphere(w, 1.0f, true);
    f.record(w);
  }
  if (kind == Visitor::ChildOfMovedParent) {
    s.moved = &f.object("P", {-3, 0, 0});
    s.visitor = &f.object("M", {-3, 0, 0}, &s.moved->transform());
  } else {
    s.visitor = s.moved = &f.object("M", {-3, 0, 0});
  }
  if (kind == Visitor::Mover) {
    auto& m = s.visitor->addComponent<eng::CharacterMover>();
    // A radius of 0.2 gives the mover the same 0.4 width as the box, so it crosses the volume's
    // edge in the same steps and can share the expected events.
    m.radius = 0.2f;
    m.height = 0.4f;
    m.maxStepHeight = 0.0f;
    s.collider = &m;
  } else {
    s.collider = &f.box(*s.visitor, {0.4f, 0.4f, 0.4f}, kind == Visitor::Trigger);
  }
  if (kind == Visitor::KinematicBody) s.visitor->addComponent<eng::Body>().kinematic = true;
  f.record(*s.visitor);
  return s;
}

// Brings the moved object to an absolute x. A mover takes a displacement, so the current position
// is subtracted: from -3 to -2.5 it is asked to move by 0.5. The others have their transform set
// directly.
void moveTo(Scene& s, float x) {
  if (auto* m = dynamic_cast<eng::CharacterMover*>(s.collider)) m->move({x - s.moved->transform().position().x, 0, 0});
  else s.moved->transform().setPosition({x, 0, 0});
}

// One row of the table: what crosses, how it is driven, and what must be reported over the twelve
// steps.
struct Motion {
  const char* name;
  Visitor kind;
  bool secondVolume;
  // Before step i (0..11); the visitor starts at x = -3 and the volume spans |x| < 1.2 for it.
  std::function<void(Fixture&, Scene&, int)> act;
  Lines events;  // "step:object enter|exit other"
  // Stay calls the volume gets; the step of the enter is not counted. Inside at steps 4 to 8 means
  // one enter and four stays.
  int volumeStays;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Motion& m, std::ostream* os) { *os << m.name; }

// Step 3 gives -1.5 and step 4 gives -1.0, so the 1.2 limit is crossed between them. Step 8 gives
// 1.0 and step 9 gives 1.5, which puts the exit at step 9.
float passing(int i) { return -3.0f + 0.5f * static_cast<float>(i); }  // inside at steps 4..8
float stopping(int i) { return std::min(passing(i), 0.0f); }           // inside from step 4 on

// Both sides are told in the same step, the volume before the visitor.
const Lines kPassThrough = {"4:V enter M", "4:M enter V", "9:V exit M", "9:M exit V"};

const Motion kMotions[] = {
    {"PassThrough", Visitor::CodeMovedBox, false, [](Fixture&, Scene& s, int i) { moveTo(s, passing(i)); },
     kPassThrough, 4},
    {"PassThroughAsTrigger", Visitor::Trigger, false, [](Fixture&, Scene& s, int i) { moveTo(s, passing(i)); },
     kPassThrough, 4},
    {"PassThroughAsKinematicBody", Visitor::KinematicBody, false,
     [](Fixture&, Scene& s, int i) { moveTo(s, passing(i)); }, kPassThrough, 4},
    {"PassThroughCarriedByParent", Visitor::ChildOfMovedParent, false,
     [](Fixture&, Scene& s, int i) { moveTo(s, passing(i)); }, kPassThrough, 4},
    {"PassThroughByMover", Visitor::Mover, false, [](Fixture&, Scene& s, int i) { moveTo(s, passing(i)); },
     kPassThrough, 4},
    {"StopInside",
     Visitor::CodeMovedBox,
     false,
     [](Fixture&, Scene& s, int i) { moveTo(s, stopping(i)); },
     {"4:V enter M", "4:M enter V"},
     7},
    {"SwitchedOffInside",
     Visitor::CodeMovedBox,
     false,
     [](Fixture&, Scene& s, int i) {
       moveTo(s, stopping(i));
       // Switching off takes effect in the same step: the exit comes at 8 and both sides hear it.
       // Stays are counted at 5, 6 and 7 only.
       if (i == 8) s.collider->setEnabled(false);
     },
     {"4:V enter M", "4:M enter V", "8:V exit M", "8:M exit V"},
     3},
    // Destruction waits for the end of the step, so the step it was asked in still sees it.
    {"DestroyedInside",
     Visitor::CodeMovedBox,
     false,
     [](Fixture& f, Scene& s, int i) {
       // The moves end at step 7 because the object is gone after step 8 and its transform must
       // not be touched again. The exit comes at step 9, and only the volume is left to hear it.
       if (i < 8) moveTo(s, stopping(i));
       if (i == 8) f.scene->destroy(s.visitor);
     },
     {"4:V enter M", "4:M enter V", "9:V exit M"},
     4},
    {"DeactivatedInside",
     Visitor::CodeMovedBox,
     false,
     [](Fixture&, Scene& s, int i) {
       moveTo(s, stopping(i));
       // Unlike a disabled collider, a deactivated object does not get its own exit call; only the
       // volume does.
       if (i == 8) s.visitor->setActive(false);
     },
     {"4:V enter M", "4:M enter V", "8:V exit M"},
     3},
    {"ReenabledInside",
     Visitor::CodeMovedBox,
     false,
     [](Fixture&, Scene& s, int i) {
       moveTo(s, stopping(i));
       if (i == 8) {
         // Off and on between two steps still counts as leaving: step 8 reports an exit and then a
         // new enter. It has no stay, which leaves 5, 6, 7, 9, 10 and 11.
         s.collider->setEnabled(false);
         s.collider->setEnabled(true);
       }
     },
     {"4:V enter M", "4:M enter V", "8:V exit M", "8:M exit V", "8:V enter M", "8:M enter V"},
     6},
    {"TwoVolumesAtOnce",
     Visitor::CodeMovedBox,
     true,
     [](Fixture&, Scene& s, int i) { moveTo(s, passing(i)); },
     {"4:V enter M", "4:M enter V", "4:W enter M", "4:M enter W", "9:V exit M", "9:M exit V", "9:W exit M",
      "9:M exit W"},
     4},
};

class TriggerMotion : public ::testing::TestWithParam<Motion> {};

TEST_P(TriggerMotion, EnterStayExitInOrder) {
  const Motion& m = GetParam();
  // Keeps layers 1 and 2 apart for the row with two volumes; the other rows do not use these
  // layers.
  Fixture f(R"({"physics": {"ignore": [[1, 2]]}})");
  Scene s = build(f, m.kind, m.secondVolume);
  f.start();
  Lines events;
  for (int i = 0; i < 12; ++i) {
    m.act(f, s, i);
    f.step();
    // The lines are taken after each step so that they can carry its number, as in "4:V enter M".
    for (const std::string& line : f.take()) events.push_back(std::to_string(i) + ":" + line);
  }
  EXPECT_EQ(events, m.events);
  EXPECT_EQ(s.volumeRecorder->stays, m.volumeStays);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Motions, TriggerMotion, ::testing::ValuesIn(kMotions),
                         [](const auto& p) { return std::string(p.param.name); });

// The exit is delivered after the other object was destroyed. The reference can still be passed to
// eng::alive(), which answers false, so a handler can tell a destroyed collider from one that
// moved away.
TEST(Triggers, ExitOfADestroyedObjectPassesItsStillValidCollider) {
  Fixture f;
  eng::GameObject& v = f.object("V", {0, 0, 0});
  f.sphere(v, 1.0f, true);
  struct Alive : eng::Component {
    int exits = 0, deadOthers = 0;
    void onTriggerExit(eng::Collider& other) override {
      ++exits;
      deadOthers += eng::alive(&other) ? 0 : 1;
    }
  };
  f.engine.types().add<Alive>("Alive");
  auto& watcher = v.addComponent<Alive>();
  eng::GameObject& m = f.object("M", {0, 0, 0});
  f.box(m, {0.4f, 0.4f, 0.4f});
  // The objects overlap from the start, so these steps make the contact whose end is tested below.
  f.step(2);
  f.scene->destroy(&m);
  f.step(2);
  EXPECT_EQ(watcher.exits, 1);
  EXPECT_EQ(watcher.deadOthers, 1);
}

// Three reasons for silence at first: the box on V belongs to the same object, Ghost is on an
// ignored layer, and Seen is too far away.
TEST(Triggers, IgnoredLayersAndOwnCollidersNeverMeet) {
  Fixture f(R"({"physics": {"ignore": [[0, 3]]}})");
  eng::GameObject& v = f.object("V", {0, 0, 0});
  f.sphere(v, 1.0f, true);
  f.box(v, {0.5f, 0.5f, 0.5f});  // its own solid: never reported
  f.record(v);
  eng::GameObject& ghost = f.object("Ghost", {0, 0, 0});
  ghost.layer = 3;
  f.box(ghost, {0.4f, 0.4f, 0.4f});
  eng::GameObject& seen = f.object("Seen", {5, 0, 0});
  seen.layer = 2;
  f.box(seen, {0.4f, 0.4f, 0.4f});
  f.step(2);
  EXPECT_TRUE(f.take().empty());
  seen.transform().setPosition({0, 0, 0});
  // Layer 2 is not in the ignore list, so Ghost now enters without having moved, in the same step
  // as Seen.
  ghost.layer = 2;  // a layer change takes effect at the next step
  f.step();
  EXPECT_EQ(f.take(), (Lines{"V enter Ghost", "V enter Seen"}));
}

// The volume spans y from 0.1 to 1.1. The crate starts above it and comes to rest at a centre of
// 0.25, still reaching up to 0.5, so one enter and no exit is expected.
TEST(Triggers, ABodyFallingIntoAVolumeEntersOnce) {
  Fixture f;
  f.floor();
  eng::GameObject& v = f.object("V", {0, 0.6f, 0});  // clear of the floor
  f.box(v, {2, 1, 2}, true);
  f.record(v);
  eng::GameObject& crate = f.object("Crate", {0, 4, 0});
  f.box(crate, {0.5f, 0.5f, 0.5f});
  crate.addComponent<eng::Body>();
  f.step(100);
  EXPECT_EQ(f.take(), (Lines{"V enter Crate"}));
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.05f);
}

}  // namespace
