// The strike: a swing every 1.9 s of game time while the player stays in reach, none from the
// dead or at a fallen player, and the chase taken up again only 1.9 s after the player left.
#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Colliders.h"
#include "player/JoystickPlayerExample.h"
#include "tests/support/SoldierWorld.h"

using combattest::soldier;
using combattest::SoldierWorld;

namespace {

// Ticks until the soldier's "Attack" is up; false when it never comes within `seconds`.
bool untilStriking(SoldierWorld& w, double seconds) {
  for (int i = 0; i < seconds / 0.02; ++i) {
    if (w.machine("S").getBool("Attack")) return true;
    w.ticks(1);
  }
  return false;
}

TEST(Strike, ASwingLandsEvery1_9SecondsWhileThePlayerStaysInReach) {
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}), .playerPosition = {0, 0, 6}, .player = R"("HealthMiss": 1)"});
  w.run(12.0);
  const std::vector<double> hits = w.hits();
  ASSERT_GE(hits.size(), 5u);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.9, 0.041) << "hit " << i;
  // The two swings pass the player a step apart; over the whole run the timer is exact.
  EXPECT_NEAR((hits.back() - hits.front()) / static_cast<double>(hits.size() - 1), 1.9, 0.021);
  EXPECT_FLOAT_EQ(w.player().anacan, 100.0f - static_cast<float>(hits.size()));
}

TEST(Strike, ADeadSoldierNeverStrikesAgain) {
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}, R"("health": 50)"),
                  .playerPosition = {0, 0, 6},
                  .player = R"("HealthMiss": 1)"});
  BotClass& s = w.soldier("S");
  // Killed in the middle of a swing, with the blade live.
  for (int i = 0; i < 600 && !s.swordcollider->enabled(); ++i) w.ticks(1);
  ASSERT_TRUE(s.swordcollider->enabled());
  const std::size_t before = w.hits().size();
  w.axeHit("S");
  w.ticks(1);
  EXPECT_FALSE(s.swordcollider->enabled());
  s.AttackEnemyEnable();  // a late event of its clip
  EXPECT_FALSE(s.swordcollider->enabled());
  w.run(8.0);
  EXPECT_LE(w.hits().size(), before + 1);  // the swing under way may have landed as it died
  EXPECT_FALSE(w.machine("S").getBool("Attack"));
}

TEST(Strike, TheChaseResumes1_9SecondsAfterThePlayerLeavesReach) {
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}), .playerPosition = {0, 0, 1.8f}, .player = R"("HealthMiss": 0)"});
  ASSERT_TRUE(untilStriking(w, 1.0));
  w.run(0.5);
  const eng::Vec3 at = w.object("/S").transform().position();
  w.placePlayer(at + eng::Vec3(0, 0, 6));
  const double left = w.now();
  w.run(1.8);
  EXPECT_FALSE(w.machine("S").getBool("isFollowing"));
  EXPECT_NEAR(w.object("/S").transform().position().z, at.z, 0.05f);
  w.run(0.2);
  EXPECT_GE(w.now() - left, 1.9);
  EXPECT_TRUE(w.machine("S").getBool("isFollowing"));
  EXPECT_TRUE(w.agent("S").hasPath());
}

TEST(Strike, AFallenPlayerDrawsNoNewSwing) {
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}), .playerPosition = {0, 0, 1.8f}, .player = R"("HealthMiss": 0)"});
  ASSERT_TRUE(untilStriking(w, 1.0));
  w.player().anacan = 0.0f;
  w.run(1.96);
  EXPECT_FALSE(w.machine("S").getBool("Attack"));
  const eng::Vec3 at = w.object("/S").transform().position();
  w.run(3.0);
  EXPECT_FALSE(w.machine("S").getBool("Attack"));
  EXPECT_FALSE(w.machine("S").getBool("isFollowing"));
  EXPECT_NEAR(glm::distance(w.object("/S").transform().position(), at), 0.0f, 0.05f);
}

}  // namespace
