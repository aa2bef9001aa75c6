// The fight a new player can win: a soldier close enough to strike him can be struck back, and
// the starting sword with no potions wins level 1 in most tries of a simple fight.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/BodyOverlap.h"
#include "engine/physics/Body.h"
#include "engine/ui/Label.h"
#include "tests/levels/FightBot.h"

namespace {

using leveltest::FightBot;
using leveltest::FightResult;
using leveltest::kReach;
using leveltest::Levels;

struct Approach {
  float distance;
  float bearing;  // degrees from where the player faces
};

class StruckBack : public Levels, public ::testing::WithParamInterface<Approach> {};

// Level 1's guard is put where he strikes the player from (up to his strike distance, in any
// direction); one press of R with the starting sword drawn turns the player to him and lands.
TEST_P(StruckBack, ASoldierInStrikingDistanceIsStruckByOnePress) {
  const Approach a = GetParam();
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::ComboSword);
  load(1);
  run(0.2);
  ASSERT_TRUE(click("/Savas/Cek"));
  run(1.2);
  ASSERT_TRUE(player().animasyonlar->animsword);
  eng::Transform& me = object("/Viking").transform();
  BotClass& guard = soldier("Nobetci");
  const float turn = glm::radians(me.eulerAngles().y + a.bearing);
  const eng::Vec3 at = me.position() + a.distance * eng::Vec3{std::sin(turn), 0.0f, std::cos(turn)};
  guard.transform().setPosition(at);
  if (guard.agent->onMesh()) guard.agent->warp(at);
  run(0.1);
  ASSERT_LE(distanceToPlayer(guard), kReach + 0.05f);
  ASSERT_TRUE(click("/Savas/Vur"));
  run(0.6);
  EXPECT_LT(guard.health, 100) << "at " << a.distance << " units, " << a.bearing << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Around, StruckBack,
                         ::testing::Values(Approach{2.1f, 0.0f}, Approach{2.1f, 90.0f}, Approach{2.1f, 180.0f},
                                           Approach{2.1f, -60.0f}, Approach{1.8f, 0.0f}, Approach{1.2f, 135.0f}),
                         [](const ::testing::TestParamInfo<Approach>& i) {
                           return std::to_string(static_cast<int>(i.param.distance * 10)) + "TenthsAt" +
                                  std::to_string(static_cast<int>(i.param.bearing + 360) % 360) + "Degrees";
                         });

// Soldiers and the player never pass through each other: a player who walks into a guard at his
// post is stopped by his body, and a guard who comes for a player standing still stops at him.
TEST_F(Levels, ThePlayerAndTheSoldiersNeverPassThroughEachOther) {
  load(1);  // a first run: the guard holds his post through the lesson
  run(0.1);
  BotClass& guard = soldier("Nobetci");
  eng::Transform& me = object("/Viking").transform();
  guard.transform().setPosition(me.position() + eng::Vec3{0.0f, 0.0f, 3.0f});
  input->input.setAxis("Vertical", 1.0f);  // straight at him (the camera looks along +z)
  float closest = 1e9f;
  for (int i = 0; i < 150; ++i) {
    tick();
    closest = std::min(closest, distanceToPlayer(guard));
  }
  input->input.clearAxis("Vertical");
  EXPECT_GT(closest, 0.6f) << "the player walked into the guard";

  for (const char* control : {"/Dukkan/EnvanterAc", "/Savas/Kilic", "/Dukkan/EnvanterAc", "/Savas/Cek"}) {
    ASSERT_TRUE(click(control)) << control;
    run(0.3);
  }
  player().HealthMiss = 0;
  guard.transform().setPosition(me.position() + eng::Vec3{0.0f, 0.0f, 6.0f});
  closest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    tick();
    closest = std::min(closest, distanceToPlayer(guard));
  }
  EXPECT_LT(closest, kReach) << "the guard came and struck";
  EXPECT_GT(closest, 0.6f) << "the guard walked into the player";
}

struct ScriptedRun {
  int level;
  const char* script;
};

class CloseFights : public Levels, public ::testing::WithParamInterface<ScriptedRun> {};

// The levels' scripted runs, played on for half a minute with the soldiers pressing in: at no
// step does a living soldier's body stand more than a few centimetres inside the player's.
TEST_P(CloseFights, BodiesMeetButDoNotPassIntoEachOther) {
  const ScriptedRun r = GetParam();
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(r.level);
  script(r.script);
  app::Overlap deepest;
  afterTick = [&] {
    if (const app::Overlap o = app::bodyOverlap(scene()); o.depth > deepest.depth) deepest = o;
  };
  run(30.0);
  std::printf("%s: the bodies came to %.3f of overlap at most (%s)\n", r.script, deepest.depth,
              deepest.soldier.c_str());
  EXPECT_LE(deepest.depth, 0.03f) << deepest.soldier;
}

class PressingFights : public Levels, public ::testing::WithParamInterface<int> {};

// A player who walks on into every soldier he fights, striking as he goes, for a minute of each
// level whose soldiers come at him (levels 2 and 5 hold him in their patrols' dialogs): the
// soldiers' bodies stop at his, as his stops at theirs.
TEST_P(PressingFights, BodiesMeetButDoNotPassIntoEachOther) {
  load(GetParam());  // a fresh store: the lesson draws the starting sword
  player().HealthMiss = 0;
  app::Overlap deepest;
  afterTick = [&] {
    if (const app::Overlap o = app::bodyOverlap(scene()); o.depth > deepest.depth) deepest = o;
  };
  const FightResult r = FightBot(*this, 0.0f).play(60.0);
  std::printf("level %d, %d kills: the bodies came to %.3f of overlap at most (%s)\n", GetParam(), r.kills,
              deepest.depth, deepest.soldier.c_str());
  EXPECT_GT(r.kills, 0);
  EXPECT_LE(deepest.depth, 0.03f) << deepest.soldier;
}

INSTANTIATE_TEST_SUITE_P(Levels, PressingFights, ::testing::Values(1, 3, 4, 6),
                         [](const auto& i) { return "Level" + std::to_string(i.param); });

INSTANTIATE_TEST_SUITE_P(Levels, CloseFights,
                         ::testing::Values(ScriptedRun{1, "level1_guard.input"}, ScriptedRun{2, "level2_patrol.input"},
                                           ScriptedRun{3, "level3_keeper.input"}, ScriptedRun{4, "level4_elder.input"},
                                           ScriptedRun{4, "level4_villager.input"},
                                           ScriptedRun{5, "level5_pass.input"}),
                         [](const auto& i) {
                           std::string name = i.param.script;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

// The HUD counts the level's kills against the kills that win it.
TEST_F(Levels, TheHudCountsTheKillsAgainstTheKillsThatWin) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(1);
  run(0.1);
  auto text = [&] { return object("/PlayerHud/Main/Olduruler/Sayi").component<eng::ui::Label>()->text(); };
  EXPECT_EQ(text(), "0 / 4");
  cutDown(soldier("Nobetci"));
  run(0.1);
  EXPECT_EQ(text(), "1 / 4");
}

// "Kılıcı Al" has done its job once the starting sword is the chosen weapon: it leaves the
// screen, and a later run that starts with the sword chosen never shows it.
TEST_F(Levels, TheTakeSwordButtonLeavesOnceTheSwordIsTaken) {
  load(1);
  run(0.1);
  EXPECT_TRUE(shown("/Savas/Kilic"));
  ASSERT_TRUE(click("/Savas/Kilic"));
  run(0.1);
  EXPECT_FALSE(shown("/Savas/Kilic"));
  EXPECT_EQ(prefs->getInt(keys::CurrentWeapon), keys::weapon::ComboSword);
  load(1);
  run(0.1);
  EXPECT_FALSE(shown("/Savas/Kilic"));
}

// Level 1's seated soldier falls by his stool: his ragdoll rests on it or beside it, never
// through it, and the cup he dropped lies on the stool or the ground.
TEST_F(Levels, ACorpseLiesOnTheFurnitureNotThroughIt) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(1);
  run(0.1);
  BotClass& seated = soldier("Oturan");
  const eng::Vec3 stool = object("/Kamp/Tabure").transform().position();
  // Half a step in front of the stool: the backward push of his fall throws him across it.
  eng::Transform& body = seated.transform();
  body.setPosition(eng::Vec3{stool.x, 0.0f, stool.z} + 0.45f * body.forward());
  run(0.1);
  cutDown(seated);
  run(4.0);
  for (const eng::Body* bone : seated.rigidbodys) {
    if (bone == seated.m_rigidbody) continue;  // the root is no limb: it has no collider once he falls
    const eng::Vec3 p = bone->transform().position();
    const bool inside = std::abs(p.x - stool.x) < 0.18f && std::abs(p.z - stool.z) < 0.18f && p.y < stool.y + 0.17f;
    EXPECT_FALSE(inside) << bone->gameObject().name << " lies inside the stool";
  }
  ASSERT_NE(seated.Bardak, nullptr);
  EXPECT_LT(seated.Bardak->position().y, 0.6f) << "the cup came down";
}

// Level 1's seated soldier gets up at the blow that kills him as a finisher: the cup he let go
// of falls to the stool or the ground during the show, rather than floating with his body.
TEST_F(Levels, ACupLetGoOfComesDownWhileItsSoldierFloats) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(1);
  run(0.1);
  BotClass& seated = soldier("Oturan");
  ASSERT_NE(seated.Bardak, nullptr);
  const float held = seated.Bardak->position().y;
  WeaponClass::controlrefevent = true;
  cutDown(seated);
  ASSERT_TRUE(seated.notgravity) << "the finisher's floating show";
  run(2.0);
  EXPECT_LT(seated.Bardak->position().y, 0.6f) << "the cup hangs in the air (held at " << held << ")";
  run(12.0);
  EXPECT_LT(seated.Bardak->position().y, 0.6f);
}

class FreshPlayer : public Levels {
 public:
  explicit FreshPlayer(std::uint64_t seed) { engine.setSeed(seed); }
  void TestBody() override {}
};

// Twenty tries of a new player: the lesson, then walk to each soldier and strike with R every
// half second. He must win most of them.
TEST(Fight, ANewPlayerWinsLevel1InMostTries) {
  int wins = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    FreshPlayer level(seed);
    level.load(1);
    const FightResult r = FightBot(level).play(180.0);
    wins += r.won;
    std::printf("seed %2llu: %s, %d kills, %.1f s\n", static_cast<unsigned long long>(seed),
                r.won ? "won" : (r.died ? "died" : "ran out of time"), r.kills, r.seconds);
  }
  EXPECT_GE(wins, 16);
}

// The same fight in every level, twenty tries each: not a check, a report of how hard each level
// is (run with --gtest_also_run_disabled_tests --gtest_filter='*WinRates*').
TEST(Fight, DISABLED_WinRatesPerLevel) {
  for (int index = 1; index <= 6; ++index) {
    int wins = 0, deaths = 0, kills = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      FreshPlayer level(seed);
      level.load(index);
      const FightResult r = FightBot(level).play(300.0);
      wins += r.won;
      deaths += r.died;
      kills += r.kills;
    }
    std::printf("level %d: %d of 20 won, %d died, %d out of time; %.1f kills a try (of %d)\n", index, wins, deaths,
                20 - wins - deaths, kills / 20.0, test::MaxEnemy);
    std::fflush(stdout);
  }
}

}  // namespace
