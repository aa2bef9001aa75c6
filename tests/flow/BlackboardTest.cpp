// The shared blackboard's rules: which statics each point of a scene's life resets, and which it
// leaves alone.
#include "flow/Blackboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "flow/FlowRegistration.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"

namespace {

// A few statics of each rule, all set away from their starting values.
void dirty(eng::Transform* enemy) {
  // These statics belong to the whole process, not to a scene or an engine, so each test sets
  // those it checks instead of relying on their starting values.
  Control::cine = true;
  Control::Controlonceevent = true;
  JoystickPlayerExample::gamedialogjoys = true;
  test::NonSucess = true;
  LookAtWeapon::CurrentEnemyList = {enemy};
  LookAtWeapon::icinde = true;
  Market::Mz_sayi = 3;
  test::MaxEnemy = 5;
}

TEST(Blackboard, EveryStaticIsListedOnceWithItsRules) {
  std::set<std::string> names;
  for (const blackboard::Entry& e : blackboard::entries()) {
    // insert() reports false in `second` when the name is already in the set, which is how a
    // duplicate is noticed.
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name << " is listed twice";
    EXPECT_NE(e.name.find("::"), std::string_view::npos) << e.name;
  }
  // The count pins the list: adding or removing an entry means changing this number too.
  EXPECT_EQ(names.size(), 29u);
}

TEST(Blackboard, EachPointResetsItsOwnStaticsOnly) {
  eng::Engine engine;
  auto scene = engine.makeScene("level");
  // CurrentEnemyList keeps only this pointer, so the scene stays in a local variable for the
  // length of the test.
  eng::Transform* enemy = &scene->create("Enemy").transform();

  dirty(enemy);
  blackboard::levelStarted();
  EXPECT_FALSE(Control::cine);
  EXPECT_FALSE(Control::Controlonceevent);
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_FALSE(test::NonSucess);
  EXPECT_TRUE(LookAtWeapon::icinde) << "the reach list is the leave operations' to clear";
  EXPECT_EQ(Market::Mz_sayi, 3);

  // Everything is set again because levelStarted() has just cleared part of it. Without this, the
  // checks that leaving() spares `cine` and `NonSucess` would fail.
  dirty(enemy);
  blackboard::leaving();
  EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
  EXPECT_FALSE(LookAtWeapon::icinde);
  EXPECT_FALSE(Control::Controlonceevent);
  EXPECT_TRUE(Control::cine) << "the finisher flag is the level manager's to clear";
  EXPECT_TRUE(test::NonSucess);
  EXPECT_EQ(Market::Mz_sayi, 3);
  EXPECT_EQ(test::MaxEnemy, 5);
}

TEST(Blackboard, ASceneThatEndsTakesItsHandlesWithIt) {
  eng::Engine engine;
  eng::ui::registerUi(engine);
  flow::registerFlow(engine);
  auto first = engine.makeScene("first");
  // The references are taken before the scene is moved into the engine. Moving the owning pointer
  // does not move the scene's objects, so they still hold afterwards.
  eng::ui::Button& button = first->create("Attack").addComponent<eng::ui::Button>();
  eng::GameObject& hud = first->create("Hud");
  engine.setScene(std::move(first));
  engine.tick(0.02f);
  // The handles are set once the first scene has ticked, so what is checked below is the effect of
  // the change of scene.
  Market::insterectable = &button;
  JoystickPlayerExample::Anacanvas_MZ = &hud;
  JoystickPlayerExample::j_fuck2 = true;
  Market::Mz_sayi = 2;

  // A handle into another scene (the one kept alive across loads, say) is not this scene's to clear.
  auto other = engine.makeScene("other");
  // `other` is never handed to the engine and stays alive in this test, so its object outlasts
  // both changes of scene below.
  eng::GameObject& elsewhere = other->create("Elsewhere");
  engine.setScene(engine.makeScene("second"));
  engine.tick(0.02f);
  EXPECT_EQ(Market::insterectable, nullptr);
  EXPECT_EQ(JoystickPlayerExample::Anacanvas_MZ, nullptr);
  EXPECT_FALSE(JoystickPlayerExample::j_fuck2);
  EXPECT_EQ(Market::Mz_sayi, 2) << "carried across the load";

  // Now the scene that ends is "second", which does not own `elsewhere`. A reset that cleared
  // handles without asking which scene they point into would fail here.
  JoystickPlayerExample::Anacanvas_MZ = &elsewhere;
  engine.setScene(engine.makeScene("third"));
  engine.tick(0.02f);
  EXPECT_EQ(JoystickPlayerExample::Anacanvas_MZ, &elsewhere);
}

}  // namespace
