/*
 * Runs the first-run lesson on a small level written inline, over an in-memory store, so each
 * world starts from a known state. Calls on the lesson stand for the player's presses and switch
 * three markers on and off. The tests read the markers back as three digits, one per marker. A
 * finished lesson stores its key, and a world that finds the key at the start shows no marker.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Register.h"
#include "engine/prefs/Prefs.h"
#include "flow/FlowRegistration.h"
#include "flow/SaveKeys.h"
#include "flow/Tutorial.h"

namespace {

// Three pulsing markers and the lesson that drives them.
const char* kLevel = R"({
  "assets": {
    "tutorial1": {"length": 1, "loop": true, "tracks": [{"path": "", "scale": [[0, [1, 1, 1]], [0.5, [1.2, 1.2, 1.2]], [1, [1, 1, 1]]]}]},
    "tutorial2": {"length": 1, "loop": true, "tracks": [{"path": "", "scale": [[0, [1, 1, 1]], [0.5, [1.2, 1.2, 1.2]], [1, [1, 1, 1]]]}]},
    "tutorial3": {"length": 1, "loop": true, "tracks": [{"path": "", "scale": [[0, [1, 1, 1]], [0.5, [1.2, 1.2, 1.2]], [1, [1, 1, 1]]]}]}
  },
  "objects": [
    {"name": "M1", "active": false, "components": [{"type": "ClipPlayer", "clips": ["tutorial1"]}]},
    {"name": "M2", "active": false, "components": [{"type": "ClipPlayer", "clips": ["tutorial2"]}]},
    {"name": "M3", "active": false, "components": [{"type": "ClipPlayer", "clips": ["tutorial3"]}]},
    {"name": "Lesson", "components": [{"type": "Tutorial", "Buton1": "/M1", "Buton2": "/M2", "Buton3": "/M3"}]}
  ]
})";

struct World {
  // Declared before the engine and so destroyed after it, which keeps the store alive for as long
  // as the engine points to it.
  eng::Prefs prefs = eng::Prefs::inMemory();
  eng::Engine engine;
  Tutorial* lesson = nullptr;

  explicit World(bool learnt) {
    if (learnt) prefs.setString(keys::Tutorial, "anything");  // only the key's presence counts
    // Comes before the level is loaded and ticked, since the key in this store decides whether the
    // markers come up.
    engine.setService<eng::Prefs>(&prefs);
    eng::anim::registerTypes(engine);
    flow::registerFlow(engine);
    eng::LoadResult r = eng::LevelLoader(engine).loadText(kLevel, "tutorial.json");
    EXPECT_TRUE(r) << r.error.message();
    eng::Scene& scene = *r.scene;
    // The scene passes to the engine here. The reference taken above stays good, as the scene
    // object itself does not move.
    engine.setScene(std::move(r.scene));
    lesson = scene.findByPath("/Lesson")->component<Tutorial>();
    engine.tick(0.02f);
  }
  // Reads each marker's own flag, M1 first, so 110 means M1 and M2 are up and M3 is not.
  std::string shown() const {
    std::string s;
    for (const char* m : {"/M1", "/M2", "/M3"}) s += engine.scene()->findByPath(m)->activeSelf() ? '1' : '0';
    return s;
  }
  bool pulsing(const char* marker) const {
    return engine.scene()->findByPath(marker)->component<eng::anim::ClipPlayer>()->isPlaying();
  }
};

TEST(Tutorial, TheTaughtOrderEndsWithEveryMarkerHiddenAndTheLessonStored) {
  World w(false);
  EXPECT_EQ(w.shown(), "110");
  EXPECT_TRUE(w.pulsing("/M1") && w.pulsing("/M2"));
  struct Step {
    void (Tutorial::*press)();
    const char* after;
  };
  // One() comes twice and acts differently: first it hides M1, then, after Two() has brought M1
  // back, it hides M1 again and shows M3.
  const Step steps[] = {
      {&Tutorial::One, "010"}, {&Tutorial::Two, "100"}, {&Tutorial::One, "001"}, {&Tutorial::Theree, "000"}};
  for (const Step& s : steps) {
    (w.lesson->*s.press)();
    w.engine.tick(0.02f);
    EXPECT_EQ(w.shown(), s.after);
  }
  EXPECT_EQ(w.prefs.getString(keys::Tutorial), "Value");
  // Learnt: the taught controls bring no marker back in this scene.
  w.lesson->Two();
  EXPECT_EQ(w.shown(), "000");
}

TEST(Tutorial, TwoFirstPressesShowTheThirdMarkerWhileTheSecondStillPulses) {
  World w(false);
  w.lesson->One();
  w.lesson->One();
  // M2 is still up because Two() was not pressed in between; the second One() brings up M3 all the
  // same.
  EXPECT_EQ(w.shown(), "011");
  w.lesson->One();  // a third press changes nothing
  EXPECT_EQ(w.shown(), "011");
  EXPECT_EQ(w.lesson->a, 3);
}

TEST(Tutorial, ThirdControlFirstStillEndsTheLesson) {
  World w(false);
  w.lesson->Theree();
  EXPECT_TRUE(w.prefs.hasKey(keys::Tutorial));
  World later(false);  // a store without the key runs it; this one kept nothing across worlds
  EXPECT_EQ(later.shown(), "110");
}

TEST(Tutorial, ALearntLessonShowsNothingAndIgnoresPresses) {
  World w(true);
  EXPECT_EQ(w.shown(), "000");
  w.lesson->One();
  w.lesson->Two();
  w.lesson->Theree();
  EXPECT_EQ(w.shown(), "000");
  // Still the text the constructor put in, so the ignored presses did not store the lesson a
  // second time.
  EXPECT_EQ(w.prefs.getString(keys::Tutorial), "anything");
}

}  // namespace
