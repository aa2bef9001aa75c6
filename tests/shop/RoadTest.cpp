// One player's road, headless: buy the axe in the main menu, start the first level, take the
// axe from the inventory, draw it, strike the soldier in reach with the first attack button, and
// follow the kill to its gold, the end-of-level panel and the next level.
#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/anim/StateMachine.h"
#include "engine/ui/Button.h"
#include "flow/Duraklat.h"
#include "flow/SaveKeys.h"
#include "flow/loadlevel.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"
#include "tests/support/ShopWorld.h"

namespace {

using shoptest::ShopWorld;

int events(ShopWorld& w, const char* kind) { return w.engine.log().count(eng::LogLevel::Event, kind); }

bool lastEvent(ShopWorld& w, const char* kind, const std::string& text) {
  for (auto it = w.engine.log().entries().rbegin(); it != w.engine.log().entries().rend(); ++it)
    if (it->level == eng::LogLevel::Event && it->kind == kind) return it->text == text;
  return false;
}

// Runs the road up to the press of the first attack button; false when that press rolled a
// finisher (the road of a finisher is another test's).
bool upToThePress(ShopWorld& w, std::uint64_t seed) {
  w.prefs->setInt(keys::Gold, 100);
  w.prefs->setString(keys::Tutorial, keys::TutorialDone);
  w.start(0, shoptest::Level({{"S1", {0, 0, 1}, 50}}), seed);

  // The menu: open the shop and buy the axe with all the gold there is.
  EXPECT_TRUE(w.click("/Canvas/ShopButton"));
  EXPECT_TRUE(w.shopRow(0).transform().child(3)->gameObject().component<eng::ui::Button>()->click());
  EXPECT_EQ(w.manager().altin, 0);
  // New game: the curtain, then the first level.
  w.object("/Oyun").component<loadlevel>()->Load_level();
  w.run(0.5);
  EXPECT_EQ(w.engine.scene()->buildIndex(), 1);

  // The axe's inventory row now has its use button; then the draw button.
  EXPECT_EQ(w.inventoryRows().size(), 1u);
  EXPECT_TRUE(w.inventoryRows()[0]->transform().child(1)->gameObject().component<eng::ui::Button>()->click());
  EXPECT_TRUE(w.market().Axe);
  EXPECT_EQ(w.prefs->getInt(keys::CurrentWeapon), keys::weapon::Axe);
  EXPECT_FALSE(w.button("/Canvas/A1").interactable());
  EXPECT_TRUE(w.click("/Canvas/A0"));
  w.run(0.5);
  EXPECT_TRUE(w.market().elspawnaxe);
  EXPECT_EQ(w.market().axe->parent(), &w.object("/Player/Hand").transform());
  EXPECT_TRUE(LookAtWeapon::icinde);

  // (1) The first attack button.
  EXPECT_TRUE(w.click("/Canvas/A1"));
  return !Control::Controlonceevent;
}

TEST(Road, FromTheButtonToACountedKillItsGoldAndTheNextLevel) {
  std::uint64_t seed = 1;
  for (;; ++seed) {
    ShopWorld w("road-" + std::to_string(seed));
    ASSERT_LT(seed, 20u) << "every seed rolled a finisher";
    if (!upToThePress(w, seed)) continue;
    ASSERT_FALSE(testing::Test::HasFailure());
    BotClass& s1 = w.soldier("S1");
    Market& m = w.market();
    const double pressed = w.engine.clock().time;
    const eng::Vec3 facing = w.object("/Player").transform().forward();
    EXPECT_GT(facing.z, 0.999f) << "the player turns to the enemy in reach";
    EXPECT_TRUE(w.object("/Player").component<eng::anim::StateMachine>()->getBool("saldiribalta"));
    EXPECT_TRUE(m.jybaxe);
    EXPECT_FALSE(w.button("/Canvas/A1").interactable());
    EXPECT_FALSE(w.button("/Canvas/A2").interactable());

    // (2) The strike clip opens the axe's hit volume; (3) the soldier's body enters it; (4) the
    // soldier falls, leaves the reach and spear target lists, and the kill pays its gold.
    w.run(0.6);
    EXPECT_EQ(s1.health, 0);
    EXPECT_EQ(s1.gameObject().tag, "Dead");
    EXPECT_TRUE(s1.gravity);
    EXPECT_EQ(w.audio->count("blood"), 1);
    EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
    const auto& targets = w.object("/Player").component<JoystickPlayerExample>()->Hit;
    EXPECT_TRUE(std::find(targets.begin(), targets.end(), &s1.gameObject()) == targets.end());
    EXPECT_TRUE(lastEvent(w, "kill", "1/1"));
    EXPECT_EQ(w.manager().altin, 1);
    EXPECT_TRUE(lastEvent(w, "gold", "1"));
    EXPECT_EQ(w.prefs->getInt(keys::Gold), 1);

    // (5) The kill count reached the level's maximum: the end-of-level panel a second later.
    EXPECT_FALSE(w.shown("/Canvas/GorevPanel"));
    w.run(1.0);
    EXPECT_TRUE(w.shown("/Canvas/GorevPanel"));
    // (6) The cool-down releases the attack buttons when the strike's time is up.
    EXPECT_TRUE(m.jybaxe);
    w.run(pressed + 2.04 - w.engine.clock().time);
    EXPECT_FALSE(m.jybaxe);
    EXPECT_TRUE(w.button("/Canvas/A1").interactable());
    EXPECT_TRUE(w.button("/Canvas/A2").interactable());

    // (5) The panel's button: the curtain, 0.4 s, the next build index, stored as the level reached.
    const int loads = events(w, "scene");
    EXPECT_TRUE(w.click("/Canvas/GorevPanel/Action"));
    w.run(0.5);
    EXPECT_EQ(w.engine.scene()->buildIndex(), 2);
    EXPECT_GT(events(w, "scene"), loads);
    EXPECT_EQ(w.prefs->getInt(keys::Level), 2);
    EXPECT_EQ(w.prefs->getInt(keys::Gold), 1);
    break;
  }
}

TEST(Road, AFinisherKillsInSlowMotionAndEndsItsShow) {
  std::uint64_t seed = 1;
  for (;; ++seed) {
    ShopWorld w("finisher-road-" + std::to_string(seed));
    ASSERT_LT(seed, 40u) << "no seed rolled a finisher";
    if (upToThePress(w, seed)) continue;
    ASSERT_FALSE(testing::Test::HasFailure());
    BotClass& s1 = w.soldier("S1");
    auto& machine = *w.object("/Player").component<eng::anim::StateMachine>();
    EXPECT_TRUE(WeaponClass::controlrefevent);
    // The strike's cinematic point comes before its striking window.
    w.run(0.3);
    EXPECT_TRUE(Control::cine);
    EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), 0.2f);
    w.run(3.0);
    EXPECT_EQ(s1.health, 0);
    EXPECT_TRUE(s1.notgravity);
    EXPECT_TRUE(lastEvent(w, "kill", "1/1"));
    EXPECT_TRUE(w.market().jybaxe);  // the finisher's long cool-down
    w.run(9.0);
    EXPECT_FALSE(Control::cine);
    EXPECT_FALSE(WeaponClass::controlrefevent);
    EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), 1.15f);
    w.run(1.2);
    EXPECT_FALSE(w.market().jybaxe);
    break;
  }
}

// The finisher slows the player's strike, not game time; a pause over it stops everything, the
// show included, and the show then goes on at its slow speed and ends as it would have.
TEST(Road, AFinisherUnderAPauseWaitsOutThePauseAndKeepsItsSlowMotion) {
  std::uint64_t seed = 1;
  for (;; ++seed) {
    ShopWorld w("finisher-pause-" + std::to_string(seed));
    ASSERT_LT(seed, 40u) << "no seed rolled a finisher";
    if (upToThePress(w, seed)) continue;
    ASSERT_FALSE(testing::Test::HasFailure());
    BotClass& s1 = w.soldier("S1");
    auto& machine = *w.object("/Player").component<eng::anim::StateMachine>();
    eng::GameObject& pausePanel = w.engine.scene()->create("PausePanel");
    pausePanel.setActive(false);
    Duraklat& pause = w.engine.scene()->create("Pause").addComponent<Duraklat>();
    pause.panel = &pausePanel;
    w.run(0.3);
    ASSERT_TRUE(Control::cine);
    ASSERT_FLOAT_EQ(machine.getFloat("animspeed"), 0.2f);

    pause.Durdur();
    const double pausedAt = w.engine.clock().time;
    const float strikeAt = machine.normalizedTime();
    w.run(20.0);  // longer than the whole show
    EXPECT_EQ(w.engine.clock().time, pausedAt);
    EXPECT_EQ(machine.normalizedTime(), strikeAt) << "the slowed strike stands still too";
    EXPECT_TRUE(Control::cine);
    EXPECT_GT(s1.health, 0);
    EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), 0.2f);

    pause.Devam();
    EXPECT_EQ(w.engine.clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), 0.2f) << "the slow motion goes on after the pause";
    w.run(3.0);
    EXPECT_EQ(s1.health, 0);
    EXPECT_TRUE(lastEvent(w, "kill", "1/1"));
    w.run(9.0);
    EXPECT_FALSE(Control::cine);
    EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), 1.15f);
    break;
  }
}

}  // namespace
