// The player's reach list (at most one living enemy, and the flag that one is inside) and the
// enemy blade (each entry of a player collider is one hit; the hit that brings the player's
// health to 0 or below kills him, once).
#include <gtest/gtest.h>

#include <string>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/physics/Colliders.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "player/dusmankilic.h"
#include "tests/support/SoldierWorld.h"

using combattest::soldier;
using combattest::SoldierWorld;

namespace {

// Soldiers that stand where they are put (no chase radius) and never hurt the player.
SoldierWorld field(int count, const std::string& fields = "") {
  std::string soldiers;
  for (int i = 0; i < count; ++i)
    soldiers += (i ? ", " : "") + soldier(std::string(1, static_cast<char>('A' + i)), {10.0f + 3.0f * i, 0, 10},
                                          R"("MaxDistance": 0)" + (fields.empty() ? "" : ", " + fields));
  return SoldierWorld({.soldiers = soldiers, .playerPosition = {0, 0, 0}, .player = R"("HealthMiss": 0)"});
}

void put(SoldierWorld& w, const char* name, eng::Vec3 p) {
  w.object(std::string("/") + name).transform().setPosition(p);
}

eng::Transform* listed(SoldierWorld&) {
  return LookAtWeapon::CurrentEnemyList.empty() ? nullptr : LookAtWeapon::CurrentEnemyList.front();
}

constexpr eng::Vec3 kIn{0, 0, 1.4f};
constexpr eng::Vec3 kInToo{1.4f, 0, 0};
constexpr eng::Vec3 kOut{0, 0, 6};

TEST(Reach, OnlyTheFirstOfTwoEnemiesIsListedAndTheSecondTakesHisPlaceWhenHeLeaves) {
  SoldierWorld w = field(2);
  put(w, "A", kIn);
  w.ticks(3);
  EXPECT_EQ(listed(w), &w.object("/A").transform());
  EXPECT_TRUE(LookAtWeapon::icinde);
  put(w, "B", kInToo);
  w.ticks(3);
  EXPECT_EQ(LookAtWeapon::CurrentEnemyList.size(), 1u);
  EXPECT_EQ(listed(w), &w.object("/A").transform());
  // The first leaves: the second, still inside, is listed without having to come in again.
  put(w, "A", kOut);
  w.ticks(3);
  EXPECT_EQ(listed(w), &w.object("/B").transform());
  EXPECT_TRUE(LookAtWeapon::icinde);
  // The first coming back does not take the place from him.
  put(w, "A", kIn);
  w.ticks(3);
  EXPECT_EQ(listed(w), &w.object("/B").transform());
}

// Two talkers stand side by side in reach; the one listed is cut down. The other, who never
// moves until he is struck, must be the one the next blow turns to.
TEST(Reach, WhenTheListedEnemyDiesTheOneStillInsideIsListed) {
  SoldierWorld w = field(2, R"("isTalk": true, "health": 50)");
  put(w, "A", kIn);
  w.ticks(3);
  put(w, "B", kInToo);
  w.ticks(3);
  ASSERT_EQ(listed(w), &w.object("/A").transform());
  w.axeHit("A");
  w.ticks(3);
  EXPECT_EQ(listed(w), &w.object("/B").transform());
  EXPECT_TRUE(LookAtWeapon::icinde);
}

TEST(Reach, ADeadEnemyIsNotListed) {
  SoldierWorld w = field(1, R"("health": 0)");
  put(w, "A", kIn);
  w.ticks(3);
  EXPECT_EQ(listed(w), nullptr);
  EXPECT_FALSE(LookAtWeapon::icinde);
}

TEST(Reach, ADestroyedEnemyLeavesTheList) {
  SoldierWorld w = field(1);
  put(w, "A", kIn);
  w.ticks(3);
  ASSERT_NE(listed(w), nullptr);
  w.scene().destroy(&w.object("/A"));
  w.ticks(3);
  EXPECT_EQ(listed(w), nullptr);
  EXPECT_FALSE(LookAtWeapon::icinde);
}

TEST(Reach, TheListEndsWithItsVolume) {
  SoldierWorld w = field(1);
  put(w, "A", kIn);
  w.ticks(3);
  ASSERT_NE(listed(w), nullptr);
  w.scene().destroy(&w.object("/Viking/Reach"));
  w.ticks(1);
  EXPECT_EQ(listed(w), nullptr);
  EXPECT_FALSE(LookAtWeapon::icinde);
}

// Four soldiers come and go through the reach volume in a fixed rhythm while two of them die,
// one by the axe and one by the spear: after every step the list holds at most one enemy, and
// only a living one.
TEST(Reach, NeverMoreThanOneNorADeadOne) {
  SoldierWorld w({.soldiers = soldier("A", {10, 0, 10}, R"("MaxDistance": 0, "health": 50)") + ", " +
                              soldier("B", {13, 0, 10}, R"("MaxDistance": 0, "health": 50)") + ", " +
                              soldier("C", {16, 0, 10}, R"("MaxDistance": 0, "health": 50)") + ", " +
                              soldier("D", {19, 0, 10}, R"("MaxDistance": 0, "health": 50)"),
                  .playerPosition = {0, 0, 0},
                  .player = R"("HealthMiss": 0)"});
  const char* names[] = {"A", "B", "C", "D"};
  const eng::Vec3 spots[] = {{0, 0, 1.4f}, {1.4f, 0, 0}, {-1.4f, 0, 0}, {0, 0, -1.4f}};
  bool dead[4] = {false, false, false, false};
  bool axed = false, speared = false;
  for (int tick = 0; tick < 400; ++tick) {
    if (tick >= 120 && !axed && listed(w)) {
      axed = true;
      const std::string name = listed(w)->gameObject().name;
      w.axeHit(name);
      dead[name[0] - 'A'] = true;
    }
    if (tick >= 250 && !speared && listed(w)) {
      speared = true;
      BotClass* bot = listed(w)->gameObject().component<BotClass>();
      w.player().spear.presentation = 0;
      bot->ozellestirilebilir0();
      dead[bot->gameObject().name[0] - 'A'] = true;
    }
    // Each soldier is inside for a while, then outside, out of step with the others; the one
    // just killed lies where it fell.
    for (int i = 0; i < 4; ++i) {
      if (dead[i]) continue;
      const bool inside = ((tick / (7 + 4 * i)) + i) % 2 == 0;
      put(w, names[i], inside ? spots[i] : spots[i] * 5.0f);
    }
    w.ticks(1);
    ASSERT_LE(LookAtWeapon::CurrentEnemyList.size(), 1u) << "tick " << tick;
    if (eng::Transform* t = listed(w)) {
      ASSERT_TRUE(eng::alive(t)) << "tick " << tick;
      ASSERT_TRUE(t->gameObject().component<BotClass>()->living()) << t->gameObject().name << " at tick " << tick;
    }
  }
  EXPECT_EQ(dead[0] + dead[1] + dead[2] + dead[3], 2);
}

// ---- the blade ----

dusmankilic& blade(SoldierWorld& w, const char* name) {
  return *w.soldier(name).swordcollider->gameObject().component<dusmankilic>();
}

eng::Collider& playerBox(SoldierWorld& w) { return *w.object("/Viking").component<eng::BoxCollider>(); }

TEST(Blade, OneSwingHurtsOnceHoweverManyPlayerCollidersItMeets) {
  SoldierWorld w({.soldiers = soldier("A", {0, 0, 8}), .playerPosition = {0, 0, 0}});
  eng::SphereCollider& second = w.object("/Viking").addComponent<eng::SphereCollider>();
  w.ticks(1);
  w.soldier("A").AttackEnemyEnable();
  blade(w, "A").onTriggerEnter(playerBox(w));
  blade(w, "A").onTriggerEnter(second);
  blade(w, "A").onTriggerEnter(playerBox(w));  // out and in again within the swing
  EXPECT_FLOAT_EQ(w.player().anacan, 90.0f);
  EXPECT_EQ(w.hits().size(), 1u);
  // The next swing hurts again, once.
  w.soldier("A").AttackEnemyDisable();
  w.soldier("A").AttackEnemyEnable();
  blade(w, "A").onTriggerEnter(second);
  blade(w, "A").onTriggerEnter(playerBox(w));
  EXPECT_FLOAT_EQ(w.player().anacan, 80.0f);
  // Anything but the player is no hit: the reach volume, another soldier.
  w.soldier("A").AttackEnemyEnable();
  blade(w, "A").onTriggerEnter(*w.object("/Viking/Reach").component<eng::Collider>());
  blade(w, "A").onTriggerEnter(*w.soldier("A").BodyCollider);
  EXPECT_FLOAT_EQ(w.player().anacan, 80.0f);
  EXPECT_EQ(w.hits().size(), 2u);
  EXPECT_FALSE(w.player().dead());
}

TEST(Blade, TheHitToExactlyZeroKillsOnceHoweverManyBladesLand) {
  SoldierWorld w({.soldiers = soldier("A", {0, 0, 8}) + ", " + soldier("B", {3, 0, 8}),
                  .playerPosition = {0, 0, 0},
                  .player = R"("anacan": 20)"});
  blade(w, "A").onTriggerEnter(playerBox(w));
  EXPECT_FLOAT_EQ(w.player().anacan, 10.0f);
  // Two blades land in one step, each in a new swing; the first brings the health to exactly 0.
  w.soldier("A").AttackEnemyEnable();
  blade(w, "A").onTriggerEnter(playerBox(w));
  EXPECT_FALSE(playerBox(w).enabled());
  blade(w, "B").onTriggerEnter(playerBox(w));
  EXPECT_FLOAT_EQ(w.player().anacan, 0.0f);
  EXPECT_TRUE(w.player().dead());
  EXPECT_FALSE(w.object("/Viking").activeSelf());
  w.ticks(5);
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "death"), 1);
  EXPECT_EQ(w.hits().size(), 2u);
}

TEST(Blade, ADeadSoldiersBladeHurtsNobody) {
  SoldierWorld w({.soldiers = soldier("A", {0, 0, 8}, R"("health": 0)"), .playerPosition = {0, 0, 0}});
  blade(w, "A").onTriggerEnter(playerBox(w));
  EXPECT_FLOAT_EQ(w.player().anacan, 100.0f);
}

TEST(Blade, ABladeWithNoPlayerToHurtWarnsOnce) {
  SoldierWorld w(
      {.soldiers = "",
       .playerPosition = {0, 0, 0},
       .objects =
           R"({ "name": "Loose", "components": [ { "type": "BoxCollider", "trigger": true }, { "type": "dusmankilic" } ] })"});
  dusmankilic& loose = *w.object("/Loose").component<dusmankilic>();
  loose.onTriggerEnter(playerBox(w));
  loose.onTriggerEnter(playerBox(w));
  EXPECT_FLOAT_EQ(w.player().anacan, 100.0f);
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Warning, "/Loose: dusmankilic has no player to hurt (van is not set)"),
            1);
  // Named in the data, it hurts the one named.
  loose.van = &w.player();
  loose.onTriggerEnter(playerBox(w));
  EXPECT_FLOAT_EQ(w.player().anacan, 90.0f);
}

}  // namespace
