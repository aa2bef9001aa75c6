/*
 * Checks loading by build index in both modes. With Immediate a load is done when load() returns,
 * unless a tick is running; with Stepped the caller keeps calling advance() until loading() is
 * false. A failure must leave the old scene running and its reason in lastError(). The tests tell
 * which scene runs by pointer or build index, and count switches by the "scene" events in the log.
 */
#include <gtest/gtest.h>

#include "SceneRig.h"

using testing_support::SceneRig;
using Mode = eng::SceneLoader::Mode;

namespace {

TEST(SceneLoader, LoadsByBuildIndexAndKnowsTheActiveOne) {
  SceneRig r;
  // No scene has been loaded by index yet, which reads as -1.
  EXPECT_EQ(r.loader.activeBuildIndex(), -1);
  ASSERT_TRUE(r.loader.load(1));
  EXPECT_EQ(r.loader.activeBuildIndex(), 1);
  EXPECT_EQ(r.engine.scene()->name(), "Level 1");
  EXPECT_EQ(r.engine.log().count(eng::LogLevel::Event, "scene"), 1);
  EXPECT_TRUE(r.loader.lastError().empty());
}

TEST(SceneLoader, AnIndexOutsideTheTableIsRefused) {
  // The fixtures' table has four entries, so 4 is the first index past its end.
  for (int index : {-1, 4, 7}) {
    SCOPED_TRACE(index);
    SceneRig r;
    ASSERT_TRUE(r.loader.load(0));
    eng::Scene* menu = r.engine.scene();
    EXPECT_FALSE(r.loader.load(index));
    // Gives a switch that was put off a tick in which to show itself.
    r.run(1);
    EXPECT_EQ(r.engine.scene(), menu);
    EXPECT_NE(r.loader.lastError().find("no scene with build index " + std::to_string(index)), std::string::npos);
    EXPECT_TRUE(r.engine.log().contains(eng::LogLevel::Error, "the build table has 0..3"));
  }
}

TEST(SceneLoader, ALevelThatFailsToLoadLeavesTheRunningSceneAndSaysWhy) {
  const struct {
    int index;
    const char* why;
  } cases[] = {
      {2, "broken.json: at /objects/0/position: expected an array of 3 numbers"},
      {3, "missing.json: at /: expected a readable level file"},
  };
  for (Mode mode : {Mode::Immediate, Mode::Stepped})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.why);
      SceneRig r(mode);
      // The first load is brought to its end the same way in both modes, so the menu is running
      // before the bad load starts.
      r.loader.load(0);
      while (r.loader.loading()) r.loader.advance();
      eng::Scene* menu = r.engine.scene();
      r.loader.load(c.index);
      // One step more than the three a good stepped load takes, so the failure has surfaced by
      // then in either mode.
      for (int i = 0; i < 4; ++i) r.loader.advance();
      r.run(2);
      EXPECT_EQ(r.engine.scene(), menu);
      EXPECT_FALSE(r.loader.loading());
      EXPECT_NE(r.loader.lastError().find(c.why), std::string::npos) << r.loader.lastError();
      // The single event is the menu's own load; the failed one must not log a switch.
      EXPECT_EQ(r.engine.log().count(eng::LogLevel::Event, "scene"), 1);
      EXPECT_TRUE(r.audio.settings(r.audio.plays().at(0).voice));  // the menu's music plays on
    }
}

TEST(SceneLoader, SteppedLoadReportsProgressToOneThenSwitches) {
  SceneRig r(Mode::Stepped);
  r.loader.load(0);
  while (r.loader.loading()) r.loader.advance();
  eng::Scene* menu = r.engine.scene();
  ASSERT_TRUE(r.loader.load(1));
  std::vector<float> seen;
  while (r.loader.loading()) {
    EXPECT_EQ(r.loader.progress().buildIndex, 1);
    // Recorded before each advance(), so the list shows what a loading screen would see. The value
    // 1 still appears while the menu runs; the third advance() makes the switch.
    seen.push_back(r.loader.progress().progress);
    EXPECT_EQ(r.engine.scene(), menu);  // the menu runs while the level loads
    r.run(1);
    r.loader.advance();
  }
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 1.0f}));
  EXPECT_EQ(r.loader.activeBuildIndex(), 1);
  // With nothing loading, the progress names no scene.
  EXPECT_EQ(r.loader.progress().buildIndex, -1);
}

TEST(SceneLoader, ALaterRequestReplacesOneStillPending) {
  SceneRig r(Mode::Stepped);
  r.loader.load(1);
  // One step takes the first load to 0.25, so the 0 checked below belongs to the new request.
  r.loader.advance();
  r.loader.load(0);
  EXPECT_FLOAT_EQ(r.loader.progress().progress, 0.0f);
  while (r.loader.loading()) r.loader.advance();
  EXPECT_EQ(r.loader.activeBuildIndex(), 0);
  // One switch in all: the replaced request for level 1 never became a scene.
  EXPECT_EQ(r.engine.log().count(eng::LogLevel::Event, "scene"), 1);
}

// A load asked for by a component mid-tick: the running scene finishes its tick first.
struct NextLevelOnFrame : eng::Component {
  int* frames = nullptr;  // outlives the scene
  void onFrame(float) override {
    ++*frames;
    // Finds the loader through the engine's services, as a component in a level has no other link
    // to it.
    engine().service<eng::SceneLoader>()->load(1);
  }
};

TEST(SceneLoader, ALoadDuringATickSwitchesWhenTheTickEnds) {
  SceneRig r;
  // The component type is registered before it is added by type below.
  r.engine.types().add<NextLevelOnFrame>("NextLevelOnFrame");
  auto s = r.engine.makeScene("start");
  int frames = 0;
  s->create("Asker").addComponent<NextLevelOnFrame>().frames = &frames;
  r.engine.setScene(std::move(s));
  r.run(1);
  EXPECT_EQ(r.loader.activeBuildIndex(), 1);
  r.run(1);
  // A second call of onFrame would have raised this to 2 if the old scene were still ticking.
  EXPECT_EQ(frames, 1);  // its scene ended with the tick that asked
}

TEST(SceneLoader, QuitAsksTheEngineToStop) {
  SceneRig r;
  EXPECT_FALSE(r.engine.quitRequested());
  r.loader.quit();
  EXPECT_TRUE(r.engine.quitRequested());
}

}  // namespace
