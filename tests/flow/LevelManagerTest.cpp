/*
 * Drives the level flow on a small test world: reported kills pay gold and, once their number is
 * reached, open the end panel a second later, whose button loads the next scene. A struck villager
 * takes the other way, through a raised flag and WaitsLevel(), to a failure panel that leads to
 * the menu. Gold, level and graphics preset pass from scene to scene through the store, so tests
 * put stored values in before start(), which reads them. The kill number and the flags are statics
 * shared by all tests in the process, so each test sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "dialog/Quest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "flow/loadlevel.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "tests/support/FlowWorld.h"

namespace {

using flowtest::FlowWorld;

// Reports the kills back to back with no time passing between them, so they are counted by the
// calls alone.
void killAll(FlowWorld& w, int kills) {
  for (int i = 0; i < kills; ++i) w.manager().EnemyNumber();
}

// From the kills to the panel to the scene after it, for each level.
TEST(LevelManager, KillsEndTheLevelAndItsButtonLeadsOn) {
  // `label` is the text expected on the panel's button and `next` the build index it leads to: one
  // level up, or 0 for the menu after level 6.
  struct Case {
    int level;
    const char* label;
    int next;
  } cases[] = {{1, "2.Bölüm", 2}, {2, "3.Bölüm", 3}, {3, "4.Bölüm", 4}, {5, "6.Bölüm", 6}, {6, "Bölüm Sonu", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    FlowWorld w("kills" + std::to_string(c.level));
    w.start(c.level);
    test::MaxEnemy = 3;
    w.run(2.0);  // the quest panel has shown; close it
    ASSERT_TRUE(w.click("/Canvas/GorevPanel/Close"));
    ASSERT_FALSE(w.shown("/Canvas/GorevPanel"));

    killAll(w, 2);
    // Longer than the one second the panel waits, so a level end started by the second kill would
    // have shown by now.
    w.run(1.5);
    EXPECT_FALSE(w.shown("/Canvas/GorevPanel")) << "two kills of three end nothing";
    killAll(w, 1);
    // 0.96 s falls just short of the delay and the further 0.06 s makes 1.02 s, just past it,
    // which pins the wait to about one second.
    w.run(0.96);
    EXPECT_FALSE(w.shown("/Canvas/GorevPanel")) << "the panel waits a second after the winning kill";
    w.run(0.06);
    ASSERT_TRUE(w.shown("/Canvas/GorevPanel"));
    EXPECT_FALSE(w.shown("/Canvas/GorevPanel/Close"));
    EXPECT_TRUE(w.shown("/Canvas/GorevPanel/Action"));
    EXPECT_EQ(w.label("/Canvas/GorevPanel/Action/Text").text(), c.label);
    EXPECT_EQ(w.label("/Canvas/GorevPanel/Title").text(), "Zafer");
    EXPECT_EQ(w.label("/Canvas/GorevPanel/Body").text(), "Kazandın " + std::to_string(c.level));

    // Cleared so that the single scene load expected below is counted from this click on.
    w.engine.log().clear();
    ASSERT_TRUE(w.click("/Canvas/GorevPanel/Action"));
    w.run(0.1);
    // The next level waits for the curtain; the main menu after the last level comes at once.
    EXPECT_EQ(w.buildIndex(), c.next == 0 ? 0 : c.level);
    w.run(0.6);
    EXPECT_EQ(w.buildIndex(), c.next);
    EXPECT_EQ(w.sceneLoads(), 1);
  }
}

TEST(LevelManager, KillsPastTheNumberPayButDoNotEndAgain) {
  FlowWorld w("pastmax");
  w.start(2);
  test::MaxEnemy = 2;
  killAll(w, 2);
  // The level end has to be over before the extra kills come, so that they meet a panel that is
  // already open.
  w.run(1.1);
  killAll(w, 3);
  w.run(2.0);
  // The extra kills add no third panel, though each still pays: 2 + 3 kills make 5 gold.
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "panel"), 2);  // the quest panel, then one level end
  EXPECT_EQ(w.manager().altin, 5);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 5);
}

TEST(LevelManager, NoKillNumberNoEnd) {
  FlowWorld w("maxzero");
  w.start(1);
  // Zero switches the kill count off as a way to end the level; it does not mean that the level is
  // won from the start.
  test::MaxEnemy = 0;
  killAll(w, 4);
  w.run(2.0);
  EXPECT_FALSE(w.shown("/Canvas/GorevPanel/Action"));
}

TEST(LevelManager, GoldGrowsByOnePerKillAndSurvivesTheNextRun) {
  FlowWorld w("gold");
  w.prefs->setInt(keys::Gold, 40);
  w.start(3);
  test::MaxEnemy = 10;
  EXPECT_EQ(w.manager().altin, 40);
  EXPECT_EQ(w.label("/Canvas/Gold").text(), "-") << "a game level leaves its gold label alone";
  for (int k = 1; k <= 3; ++k) {
    w.manager().EnemyNumber();
    // The store is written at each kill, not at the end of the level: 41, 42, 43. A game closed
    // half way through keeps its gold.
    EXPECT_EQ(w.prefs->getInt(keys::Gold), 40 + k);
  }
  // Reopening shows that the 43 was really saved and is not just held in memory by the manager.
  w.reopenStore();
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 43);
  w.start(0);
  EXPECT_EQ(w.manager().altin, 43);
  EXPECT_EQ(w.label("/Canvas/Gold").text(), "43") << "the menu shows the stored gold at once";
}

TEST(LevelManager, GrantsShowTheMessageAndHoldAtTheTop) {
  FlowWorld w("grants");
  w.prefs->setInt(keys::Gold, 120);
  w.start(0);
  w.manager().GoldAdd5000coins();
  // 120 + 5000 = 5120, and the manager, the store and the label must all agree on it within the
  // same call.
  EXPECT_EQ(w.manager().altin, 5120);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 5120);
  EXPECT_EQ(w.label("/Canvas/Gold").text(), "5120");
  EXPECT_TRUE(w.shown("/Warning/Succes"));
  const eng::ui::Label& line = w.label("/Warning/Succes/Line");
  EXPECT_EQ(line.text(), "Successfully Added!");
  EXPECT_EQ(line.color(), eng::Vec4(0.28f, 0.76f, 0.52f, 1.0f));
  EXPECT_EQ(w.engine.scene()->findByPath("/Warning/Succes/Icon")->component<eng::ui::Image>()->sprite().name, "ok");
  w.manager().disablelogpanel();
  EXPECT_FALSE(w.shown("/Warning/Succes"));

  w.manager().RewardedWinn();
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 5121);
  EXPECT_EQ(w.label("/Canvas/Gold").text(), "5121");

  constexpr int kMax = std::numeric_limits<int>::max();
  // 600 below the largest int, so adding 1000 would overflow. The sum must stop at the maximum and
  // not wrap to a negative number.
  w.prefs->setInt(keys::Gold, kMax - 600);
  w.start(0);
  w.manager().GoldAdd1000coins();
  EXPECT_EQ(w.prefs->getInt(keys::Gold), kMax);
  // With the gold already at the maximum, a large grant, the reward of one and a kill each have to
  // leave it there.
  w.manager().GoldAdd10000coins();
  w.manager().RewardedWinn();
  w.manager().EnemyNumber();
  EXPECT_EQ(w.manager().altin, kMax);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), kMax);

  // A failed purchase only writes to the log; the gold stays as it was.
  w.manager().goldaddmanyfailed();
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Info, "Satın Alma İşlemi Başarısız!!(Purchase failed!)"));
  EXPECT_EQ(w.manager().altin, kMax);
}

TEST(LevelManager, ListedButtonsClick) {
  FlowWorld w("click");
  w.start(0);
  ASSERT_TRUE(w.click("/Canvas/Options"));
  ASSERT_TRUE(w.click("/Canvas/Options"));
  EXPECT_EQ(w.audio->count("click"), 2);
}

TEST(LevelManager, PresetsAreStoredAndTheStoredOneIsApplied) {
  FlowWorld w("quality");
  w.start(0);
  // `op` is a pointer to a member function, called on the manager in the loop. Medium comes last
  // on purpose: it is the preset left in the store for the second half of the test.
  struct Case {
    void (test::*op)();
    int level;
    const char* stored;
  } cases[] = {
      {&test::lowqualityfunc, 0, "Low"}, {&test::Highqualityfunc, 5, "High"}, {&test::Mediumqualityfunc, 2, "Medium"}};
  for (const Case& c : cases) {
    (w.manager().*c.op)();
    EXPECT_EQ(w.quality->level(), c.level);
    EXPECT_EQ(w.prefs->getString(keys::Quality), c.stored);
  }

  // The next run starts at the finest level and the stored preset brings it back.
  w.quality = std::make_unique<eng::GraphicsQuality>(w.engine.log());
  // The assignment above destroyed the old object, so the engine is given the new one before
  // start() applies the stored preset to it.
  w.engine.setService<eng::GraphicsQuality>(w.quality.get());
  w.reopenStore();
  w.start(1);
  EXPECT_EQ(w.quality->level(), 2);
  // All three fields receive the stored name, whichever preset it is, so `low` and `High` hold
  // "Medium" here as well.
  EXPECT_EQ(w.manager().low, "Medium");
  EXPECT_EQ(w.manager().Medium, "Medium");
  EXPECT_EQ(w.manager().High, "Medium");

  // A preset this version does not know changes nothing.
  w.prefs->setString(keys::Quality, "Ultra");
  w.start(1);
  // Still 2, the level of the Medium preset applied before: an unknown name does not fall back to
  // a default.
  EXPECT_EQ(w.quality->level(), 2);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "Ultra"));
}

TEST(LevelManager, FailedQuestSendsContinueBackToTheFirstLevel) {
  FlowWorld w("failed");
  w.prefs->setInt(keys::Level, 5);
  w.start(4);
  // Starting a level stores its own number even when a higher one was saved: 5 becomes 4.
  EXPECT_EQ(w.prefs->getInt(keys::Level), 4);
  test::NonSucess = true;  // a villager has been struck
  w.manager().WaitsLevel();
  EXPECT_EQ(w.prefs->getInt(keys::Level), 1);
  EXPECT_TRUE(w.shown("/Canvas/GorevPanel"));
  EXPECT_FALSE(w.shown("/Canvas/GorevPanel/Close"));
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Title").text(), "Görev Başarısız");
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Body").text(), "Köylüye dokundun");
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Action/Text").text(), "Ana Menü");

  // 3.9 s and then 0.2 s more bracket the delay of 4 s. Until it has passed, the flag stays up and
  // the player is not yet held.
  w.run(3.9);
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_TRUE(test::NonSucess);
  w.run(0.2);
  EXPECT_TRUE(JoystickPlayerExample::gamedialogjoys) << "4 s later the player is held still";
  EXPECT_FALSE(test::NonSucess);

  // Killing the rest afterwards does not turn the lost level into a won one.
  test::MaxEnemy = 1;
  // NonSucess is already down again by now, so the flag alone cannot tell the manager that this
  // level was lost. The panel must keep its failure text and button all the same.
  w.manager().EnemyNumber();
  w.run(1.1);
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Action/Text").text(), "Ana Menü");
  w.engine.log().clear();
  ASSERT_TRUE(w.click("/Canvas/GorevPanel/Action"));
  w.run(0.1);
  EXPECT_EQ(w.buildIndex(), 0);
  EXPECT_EQ(w.sceneLoads(), 1);
  EXPECT_EQ(w.prefs->getInt(keys::Level), 1);
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys) << "the menu frees the player again";
}

TEST(LevelManager, AFailureDoesNotReachTheNextScene) {
  FlowWorld w("leak");
  w.start(2);
  test::NonSucess = true;
  w.manager().WaitsLevel();
  ASSERT_TRUE(w.click("/Canvas/GorevPanel/Action"));  // at once: nonsucces never runs
  // The click comes before the 4 s have passed, so the change of scene has to lower the flag
  // itself.
  w.run(0.1);
  ASSERT_EQ(w.buildIndex(), 0);
  EXPECT_FALSE(test::NonSucess);

  w.sceneLoader().Load_level();  // new game
  w.run(0.5);
  ASSERT_EQ(w.buildIndex(), 1);
  EXPECT_EQ(w.prefs->getInt(keys::Level), 1);
  test::MaxEnemy = 1;
  // Had the failure leaked into this scene, the kill would bring up "Ana Menü" and send the player
  // to the menu.
  w.manager().EnemyNumber();
  w.run(1.1);
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Action/Text").text(), "2.Bölüm") << "the next level end is a win";
  ASSERT_TRUE(w.click("/Canvas/GorevPanel/Action"));
  w.run(0.5);
  EXPECT_EQ(w.buildIndex(), 2);
  EXPECT_EQ(w.prefs->getInt(keys::Level), 2);
}

TEST(LevelManager, OneClickOneLoadAfterAWinAndAStruckVillager) {
  FlowWorld w("pileup");
  w.start(3);
  test::MaxEnemy = 1;
  w.manager().EnemyNumber();
  w.run(1.1);
  ASSERT_EQ(w.label("/Canvas/GorevPanel/Action/Text").text(), "4.Bölüm");
  test::NonSucess = true;
  // The panel is already open with the win's button when the failure takes it over. The button
  // must then do only the new action, not load level 4 as well.
  w.manager().WaitsLevel();
  EXPECT_EQ(w.label("/Canvas/GorevPanel/Action/Text").text(), "Ana Menü");
  w.engine.log().clear();
  ASSERT_TRUE(w.click("/Canvas/GorevPanel/Action"));
  // Long enough for a load that waits for the curtain, so a leftover jump to level 4 would show in
  // the count.
  w.run(1.0);
  EXPECT_EQ(w.sceneLoads(), 1);
  EXPECT_EQ(w.buildIndex(), 0);
  EXPECT_EQ(w.prefs->getInt(keys::Level), 1);
}

TEST(LevelManager, CreationClearsTheFlagsOfTheSceneBefore) {
  FlowWorld w("flags");
  // Raised before start(), as a scene that ended badly would leave them. Starting the level must
  // clear all four.
  Control::cine = true;
  Control::Controlonceevent = true;
  JoystickPlayerExample::gamedialogjoys = true;
  test::NonSucess = true;
  w.start(1);
  EXPECT_FALSE(Control::cine);
  EXPECT_FALSE(Control::Controlonceevent);
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_FALSE(test::NonSucess);
}

TEST(LevelManager, APanelMissingItsPartsWarnsInsteadOfFailing) {
  FlowWorld w("noparts");
  w.start(2);
  eng::GameObject& panel = w.panel();
  // Children are counted from 0, so this removes the fourth one, and the warning below names the
  // same index.
  w.engine.scene()->destroy(&panel.transform().child(3)->gameObject());
  w.run(0.04);
  test::MaxEnemy = 1;
  w.manager().EnemyNumber();
  w.run(1.1);
  EXPECT_TRUE(w.shown("/Canvas/GorevPanel"));
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "no child 3"));
  // Without a quest there is no panel to fill, and WaitsLevel() has to report that and return, not
  // use the null pointer.
  w.manager().quest = nullptr;
  w.manager().WaitsLevel();
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "no end-of-level panel"));
}

}  // namespace
