/*
 * Follows scene changes end to end: the loader is asked for a scene, the engine is stepped, then
 * the build index, the stored level and the curtain are read back. Restart, menu and continue load
 * at once, while the next level waits about 0.4 s for the curtain. Entering a level stores its
 * index, which is what continuing reads, and the menu, index 0, stores no level. The fight state
 * sits in static members that outlast a scene, so leaving has to clear it.
 */
#include <gtest/gtest.h>

#include "combat/WeaponClass.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "flow/SingletonAlpha.h"
#include "flow/loadlevel.h"
#include "player/Control.h"
#include "player/LookAtWeapon.h"
#include "tests/support/FlowWorld.h"

namespace {

using flowtest::FlowWorld;

TEST(SceneLoading, ContinueGoesToTheStoredLevel) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    int loads;
  } cases[] = {{"empty store", std::nullopt, 1},     {"level 4 reached", 4, 4},     {"last level", 6, 6},
               {"the menu stored by mistake", 0, 1}, {"past the last level", 7, 1}, {"garbage", -12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowWorld w("continue");
    if (c.stored) w.prefs->setInt(keys::Level, *c.stored);
    w.start(0);
    // Checked before Save(), since the level that call loads writes the key itself.
    EXPECT_EQ(w.prefs->hasKey(keys::Level), c.stored.has_value()) << "the menu writes no level";
    w.sceneLoader().Save();
    w.run(0.02);
    EXPECT_EQ(w.buildIndex(), c.loads);
    // In the fallback cases the bad value is replaced as well: a stored 7 is 1 once level 1 has
    // opened.
    EXPECT_EQ(w.prefs->getInt(keys::Level), c.loads);
  }
}

TEST(SceneLoading, EnteringALevelOverwritesTheStoredOneEvenWhenLower) {
  FlowWorld w("entering");
  w.prefs->setInt(keys::Level, 5);
  w.start(0);
  EXPECT_EQ(w.prefs->getInt(keys::Level), 5);
  w.start(2);
  EXPECT_EQ(w.prefs->getInt(keys::Level), 2);
  EXPECT_EQ(loadlevel::stindex, 0) << "the configured index, copied at creation";
  EXPECT_EQ(w.sceneLoader().index, 2);
}

TEST(SceneLoading, NextLevelWaitsForTheCurtain) {
  FlowWorld w("next");
  w.start(0);
  w.run(2.5);
  w.sceneLoader().Load_level();
  EXPECT_TRUE(w.curtain().enabled());
  EXPECT_FLOAT_EQ(w.curtain().opacity(), 0.0f);
  // The load is due about 0.4 s after the call: at 0.38 s the menu is still there, at 0.42 s level
  // 1 is.
  w.run(0.38);
  EXPECT_EQ(w.buildIndex(), 0);
  EXPECT_GT(w.curtain().opacity(), 0.7f);
  w.run(0.04);
  EXPECT_EQ(w.buildIndex(), 1);
}

TEST(SceneLoading, ANewSceneOpensFromAnOpaqueCurtain) {
  FlowWorld w("open");
  w.start(3);
  eng::ui::Image& c = w.curtain();
  EXPECT_TRUE(c.enabled());
  EXPECT_NEAR(c.opacity(), 1.0f, 0.02f);
  w.run(1.0);
  EXPECT_NEAR(c.opacity(), 0.5f, 0.03f);
  // Brings the total to 1.96 s, just short of the end of the 2 s opening; 0.06 s more passes it.
  w.run(0.96);
  EXPECT_TRUE(c.enabled());
  w.run(0.06);
  EXPECT_FLOAT_EQ(c.opacity(), 0.0f);
  EXPECT_FALSE(c.enabled()) << "switched off once it has cleared";
}

TEST(SceneLoading, TheClosingCurtainIsNotCutByTheOpening) {
  FlowWorld w("early");
  w.start(0);
  w.run(1.0);
  // Closes the curtain halfway through the opening, whose switch-off is still to come.
  w.fade().SetVisible();
  w.run(1.2);  // past the opening's switch-off time
  EXPECT_TRUE(w.curtain().enabled());
  EXPECT_FLOAT_EQ(w.curtain().opacity(), 1.0f);
}

TEST(SceneLoading, RestartAndMenuLoadAtOnce) {
  FlowWorld w("restart");
  w.start(4);
  w.sceneLoader().Restart();
  w.run(0.02);
  EXPECT_EQ(w.buildIndex(), 4);
  // Counts the start and the restart; the build index alone could not tell a reload from no load.
  EXPECT_EQ(w.sceneLoads(), 2);
  w.sceneLoader().Anamenu();
  w.run(0.02);
  EXPECT_EQ(w.buildIndex(), 0);
  w.sceneLoader().Load_level();
  w.run(0.5);
  EXPECT_EQ(w.buildIndex(), 1) << "from the menu the next level is the first";
}

TEST(SceneLoading, NextSceneOnlyAnswers) {
  FlowWorld w("nextscene");
  w.start(2);
  EXPECT_EQ(w.sceneLoader().NextScene(), 3);
  EXPECT_EQ(w.sceneLoader().NextScene(), 3);
  w.run(1.0);
  EXPECT_EQ(w.buildIndex(), 2);
}

TEST(SceneLoading, PastTheLastLevelIsTheMainMenu) {
  FlowWorld w("past");
  w.start(6);
  w.sceneLoader().Load_level();
  w.run(0.5);
  EXPECT_EQ(w.buildIndex(), 0);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "no level with build index 7"));
  // The menu writes no level, so continuing from here still returns to level 6.
  EXPECT_EQ(w.prefs->getInt(keys::Level), 6);
}

TEST(SceneLoading, LeavingClearsTheFightsButContinueDoesNot) {
  FlowWorld w("reset");
  w.start(2);
  eng::Transform* someone = &w.panel().transform();
  auto dirty = [&] {
    LookAtWeapon::CurrentEnemyList = {someone};
    LookAtWeapon::icinde = true;
    Control::Controlonceevent = true;
    WeaponClass::controlrefevent = true;
  };
  auto clean = [] {
    return LookAtWeapon::CurrentEnemyList.empty() && !LookAtWeapon::icinde && !Control::Controlonceevent &&
           !WeaponClass::controlrefevent;
  };
  void (loadlevel::*leaving[])() = {&loadlevel::Restart, &loadlevel::Anamenu, &loadlevel::Load_level};
  for (auto op : leaving) {
    dirty();
    (w.sceneLoader().*op)();
    // Checked before any tick, so the call itself must do the clearing, not the scene that
    // follows.
    EXPECT_TRUE(clean());
    // Lets the requested load finish, 0.4 s for Load_level(), before level 2 is opened for the
    // next call.
    w.run(0.5);
    w.start(2);
  }
  dirty();
  w.sceneLoader().Save();
  EXPECT_FALSE(LookAtWeapon::CurrentEnemyList.empty());
  EXPECT_TRUE(LookAtWeapon::icinde);
}

TEST(SceneLoading, ALevelThatDoesNotLoadFallsBackToTheMenu) {
  FlowWorld w("broken", /*brokenIndex=*/3);
  w.start(2);
  w.sceneLoader().Load_level();
  w.run(0.5);
  EXPECT_EQ(w.buildIndex(), 0);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Error, "build index 3 not loaded"));
  EXPECT_EQ(w.prefs->getInt(keys::Level), 2) << "the progress is kept";
}

TEST(SceneLoading, AStoreFromAnEarlierRunLoads) {
  FlowWorld w("earlier");
  // Written by the game of an earlier version: its own keys and kinds only.
  w.prefs->setInt(keys::Gold, 2750);
  w.prefs->setInt(keys::Level, 3);
  w.prefs->setString(keys::Quality, keys::QualityLow);
  w.prefs->setString(keys::Tutorial, keys::TutorialDone);
  w.prefs->setFloat(keys::Purchase0, keys::Purchase0Owned);
  // Comes after the last write and before the scene starts, so the menu sees what the store kept.
  w.reopenStore();
  w.start(0);
  EXPECT_EQ(w.label("/Canvas/Gold").text(), "2750");
  EXPECT_EQ(w.quality->level(), 0);
  w.sceneLoader().Save();
  w.run(0.02);
  EXPECT_EQ(w.buildIndex(), 3);
}

}  // namespace
