// Level 6: three soldiers guard the gate; when the last of them dies, by axe or by spear, the
// gate opens and the nine behind it become targets; twelve kills win the level. The second
// wave comes once, and the dead never become targets again.
#include <gtest/gtest.h>

#include <string>

#include "combat/BotClass.h"
#include "engine/anim/ClipPlayer.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "tests/support/SoldierWorld.h"

using combattest::soldier;
using combattest::SoldierWorld;

namespace {

constexpr int kFirst = 3;
constexpr int kSecond = 9;

std::string first(int i) { return "Guard" + std::to_string(i); }
std::string second(int i) { return "Horde" + std::to_string(i); }

// Every soldier stands idle far from the player and from each other; the horde is untagged
// behind the gate until it opens. A soldier dies of one axe blow.
SoldierWorld level6() {
  std::string soldiers, wave;
  for (int i = 0; i < kFirst; ++i)
    soldiers += (i ? ", " : "") + soldier(first(i), {-20.0f + 4.0f * i, 0, 20}, R"("health": 50)");
  for (int i = 0; i < kSecond; ++i) {
    soldiers += ", " + soldier(second(i), {-16.0f + 4.0f * i, 0, -20}, R"("health": 50)", R"("tag": "")");
    wave += std::string(i ? ", " : "") + "\"/" + second(i) + "\"";
  }
  return SoldierWorld(
      {.soldiers = soldiers,
       .playerPosition = {0, 0, 0},
       .player = R"("animationG": "/Gate", "level6": [)" + wave + "]",
       .objects = R"({ "name": "Gate", "components": [ { "type": "ClipPlayer", "clip": "gate.open" } ] })",
       .assets =
           R"("gate.open": { "length": 1, "tracks": [ { "path": "", "position": [[0, [0, 0, 0]], [1, [0, 4, 0]]] } ] })"});
}

int waves(SoldierWorld& w) { return w.engine.log().count(eng::LogLevel::Event, "wave"); }

enum class Last { Axe, SpearFalling, SpearFloating };

struct Case {
  const char* name;
  Last last;
};

class Level6 : public ::testing::TestWithParam<Case> {};

TEST_P(Level6, WinnableAt12KillsWhateverKillsTheLastGuard) {
  SoldierWorld w = level6();
  w.ticks(2);
  EXPECT_EQ(test::MaxEnemy, 12);
  EXPECT_EQ(w.player().Hit.size(), static_cast<std::size_t>(kFirst));

  for (int i = 0; i < kFirst - 1; ++i) {
    w.axeHit(first(i));
    w.ticks(2);
  }
  EXPECT_EQ(waves(w), 0);
  EXPECT_EQ(BotClass::ListCountCont, 1);
  EXPECT_FALSE(w.object("/" + second(0)).compareTag("mogollar"));

  switch (GetParam().last) {
    case Last::Axe:
      w.axeHit(first(kFirst - 1));
      w.ticks(2);
      break;
    case Last::SpearFalling: w.spearKill(first(kFirst - 1), 0); break;
    case Last::SpearFloating: w.spearKill(first(kFirst - 1), 2); break;
  }
  EXPECT_EQ(waves(w), 1);
  EXPECT_TRUE(w.object("/Gate").component<eng::anim::ClipPlayer>()->isPlaying());
  ASSERT_EQ(w.player().Hit.size(), static_cast<std::size_t>(kSecond));
  EXPECT_EQ(BotClass::ListCountCont, kSecond);
  for (int i = 0; i < kSecond; ++i) EXPECT_TRUE(w.object("/" + second(i)).compareTag("mogollar")) << second(i);

  for (int i = 0; i < kSecond; ++i) {
    w.axeHit(second(i));
    w.ticks(2);
  }
  EXPECT_EQ(w.manager().EnemyCount, 12);
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "kill"), 12);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Event, "12/12"));
  EXPECT_TRUE(w.manager().isInvoking("WaitsLevel"));
  EXPECT_EQ(BotClass::ListCountCont, 0);
  EXPECT_EQ(waves(w), 1);
}

INSTANTIATE_TEST_SUITE_P(Soldier, Level6,
                         ::testing::Values(Case{"ByAxe", Last::Axe}, Case{"BySpearFalling", Last::SpearFalling},
                                           Case{"BySpearFloating", Last::SpearFloating}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Level6Wave, ComesOnceAndTheDeadStayDead) {
  SoldierWorld w = level6();
  w.ticks(2);
  for (int i = 0; i < kFirst; ++i) {
    w.axeHit(first(i));
    w.ticks(2);
  }
  ASSERT_EQ(waves(w), 1);
  // The horde falls to the axe but for its last, which a spear kills: the spear follow-up finds
  // the targets empty again, with the horde still listed in level6.
  for (int i = 0; i < kSecond - 1; ++i) {
    w.axeHit(second(i));
    w.ticks(2);
  }
  w.spearKill(second(kSecond - 1), 0);
  EXPECT_TRUE(w.player().Hit.empty());
  EXPECT_EQ(BotClass::ListCountCont, 0);
  EXPECT_EQ(waves(w), 1);
  for (int i = 0; i < kSecond - 1; ++i) EXPECT_TRUE(w.object("/" + second(i)).compareTag("Dead")) << second(i);
  // A stray second call changes nothing either.
  w.soldier(second(0)).Level6Control();
  EXPECT_TRUE(w.player().Hit.empty());
  EXPECT_EQ(waves(w), 1);
}

}  // namespace
