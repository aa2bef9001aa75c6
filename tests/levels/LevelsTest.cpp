// The seven scenes of levels/ as a player meets them: each plays without a word about its data,
// every level holds its soldiers in all their postures around the real player, a guard of
// level 1 chases a player who walks up to him and cuts him down, the death screen's buttons
// restart and leave, and level 6's gate holds its garrison until the first wave has fallen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "combat/BotClass.h"
#include "combat/ObaHalk.h"
#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "player/animasyonlar.h"
#include "shop/Market.h"
#include "tests/support/LevelFixture.h"

namespace {

using leveltest::kReach;
using leveltest::Levels;

class EveryScene : public Levels, public ::testing::WithParamInterface<int> {};

TEST_P(EveryScene, RunsTwentySecondsWithoutAWordAboutItsData) {
  load(GetParam());
  run(20.0);
  EXPECT_EQ(complaints(0), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryScene, ::testing::Range(0, 7), [](const auto& p) {
  return p.param == 0 ? std::string("Menu") : "Level" + std::to_string(p.param);
});

struct Count {
  int level;
  int soldiers;  // as the level's quest tells them
};

class EveryLevel : public Levels, public ::testing::WithParamInterface<Count> {};

TEST_P(EveryLevel, HoldsItsSoldiersInEveryPostureAroundTheRealPlayer) {
  const Count c = GetParam();
  load(c.level);
  run(0.1);
  JoystickPlayerExample& p = player();
  EXPECT_TRUE(p.gameObject().compareTag("viking"));
  EXPECT_NE(p.market, nullptr);
  EXPECT_NE(p.drawbutton, nullptr);
  EXPECT_NE(p.mycameras, nullptr) << "the orbit camera is the player's";
  EXPECT_EQ(test::MaxEnemy, c.soldiers);
  const std::vector<BotClass*> all = soldiers();
  EXPECT_EQ(static_cast<int>(all.size()), c.soldiers);

  std::map<std::string, int> postures;
  eng::GameObject& camera = object("/Kamera");
  for (BotClass* b : all) {
    SCOPED_TRACE(b->gameObject().name);
    EXPECT_EQ(b->Target, &p.transform());
    EXPECT_EQ(b->JPE, &p);
    EXPECT_EQ(b->maincamera, &camera);
    EXPECT_NE(b->Refanimatorpp, nullptr);
    const eng::NavAgent* agent = b->gameObject().component<eng::NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_LT(agent->stoppingDistance, kReach) << "it must come close enough to strike";
    // Every soldier stands on flat ground at height 0, not on the navigation mesh's coarse
    // idea of it.
    EXPECT_LT(std::abs(b->transform().position().y), 0.05f) << "his feet on the ground";
    const int flags = int(b->isSit) + int(b->isTalk) + int(b->isPatrol);
    EXPECT_LE(flags, 1);
    if (b->isSit) {
      ++postures["sit"];
      EXPECT_NE(std::find(p.SitEtki.begin(), p.SitEtki.end(), b), p.SitEtki.end()) << "seated soldiers rise together";
      ASSERT_NE(b->Bardak, nullptr);
      EXPECT_TRUE(b->Bardak->gameObject().activeInHierarchy()) << "a seated soldier holds his cup";
    } else if (b->isTalk) {
      ++postures["talk"];
    } else if (b->isPatrol) {
      ++postures["patrol"];
    } else {
      ++postures["guard"];
      // Nobody charges the player while he reads the quest (a patrol's men wait for its dialog).
      if (b->enabled()) {
        EXPECT_GT(distanceToPlayer(*b), b->MaxDistance);
      }
    }
  }
  EXPECT_GE(postures["guard"], 1);
  EXPECT_GE(postures["sit"], 1);
  EXPECT_GE(postures["talk"], c.level == 1 ? 1 : 2) << "a group talks (in level 1, to the seated one)";
  EXPECT_GE(postures["patrol"], 1);
  EXPECT_EQ(p.SitEtki.size(), static_cast<std::size_t>(postures["sit"]));
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values(Count{1, 4}, Count{2, 7}, Count{3, 6}, Count{4, 6}, Count{5, 10},
                                           Count{6, 12}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

TEST_F(Levels, TheMenuShowsTheWarriorStandingStill) {
  load(0);
  const eng::Vec3 start = object("/Viking").transform().position();
  run(3.0);
  EXPECT_TRUE(object("/Viking").compareTag("viking"));
  EXPECT_FALSE(player().enabled());
  EXPECT_LT(glm::distance(object("/Viking").transform().position(), start), 0.05f);
}

// The scripted walk of level1_guard.input: the player stops out of the guard's reach, the guard
// comes to him and strikes, and the health bar shows what he lost.
TEST_F(Levels, Level1TheGuardChasesThePlayerWhoWalksUpToHimAndStrikes) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  load(1);
  script("level1_guard.input");
  BotClass& guard = soldier("Nobetci");
  const eng::Vec3 guardStart = guard.transform().position();
  run(2.0);
  run(0.3);  // the stick is let go; the player slows to a halt
  const eng::Vec3 stop = object("/Viking").transform().position();
  EXPECT_GT(stop.x, 4.0f) << "the player walked east";
  const float apart = distanceToPlayer(guard);
  EXPECT_GT(apart, kReach + 1.0f) << "the player stopped out of reach";
  EXPECT_LT(apart, guard.MaxDistance) << "but inside the guard's chase radius";
  EXPECT_TRUE(hits().empty());

  float closest = apart;
  bool followed = false;
  for (int i = 0; i < 400; ++i) {
    tick();
    closest = std::min(closest, distanceToPlayer(guard));
    followed = followed || guard.gameObject().component<eng::anim::StateMachine>()->getBool("isFollowing");
  }
  EXPECT_TRUE(followed);
  EXPECT_GT(glm::distance(guard.transform().position(), guardStart), 3.0f) << "the guard came";
  EXPECT_LE(closest, kReach);
  EXPECT_LT(glm::distance(object("/Viking").transform().position(), stop), 1.0f) << "the player stayed";

  const std::vector<double> struck = hits();
  ASSERT_FALSE(struck.empty()) << "the guard's blade reached the player";
  EXPECT_GT(struck.front(), 2.3);
  JoystickPlayerExample& p = player();
  EXPECT_FLOAT_EQ(p.anacan, 100.0f - static_cast<float>(p.HealthMiss * static_cast<int>(struck.size())));
  EXPECT_LT(p.anacan, 100.0f);
  EXPECT_FLOAT_EQ(p.canimage->fill(), p.anacan / 100.0f);
}

// The same walk with the axe from the store: the player draws it when the guard has come and
// strikes until the guard falls, the kill counted and paid.
TEST_F(Levels, Level1ThePlayerCutsDownTheGuardWhoCameForHim) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(1);
  script("level1_guard.input");
  BotClass& guard = soldier("Nobetci");
  run(2.3);
  for (int i = 0; i < 400 && distanceToPlayer(guard) > kReach; ++i) tick();
  ASSERT_LE(distanceToPlayer(guard), kReach);
  ASSERT_TRUE(click("/Savas/Cek"));
  run(1.2);
  ASSERT_TRUE(player().market->elspawnaxe) << "the axe is in his hand";
  for (int blow = 0; blow < 8 && guard.health > 0; ++blow) {
    EXPECT_TRUE(click("/Savas/Vur"));
    run(2.2);
  }
  EXPECT_LE(guard.health, 0);
  EXPECT_EQ(guard.gameObject().tag, "Dead");
  EXPECT_EQ(engine.log().count(eng::LogLevel::Event, "kill"), 1);
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Event, "1/4"));
  EXPECT_GT(player().anacan, 0.0f) << "he lived through it";
}

// A first run: weapons stay sheathed until the lesson over the inventory, take-sword and draw
// buttons is done in that order; the last press both ends the lesson and draws.
TEST_F(Levels, Level1TheFirstRunLessonUnlocksTheDraw) {
  load(1);
  run(1.0);
  EXPECT_TRUE(shown("/Ogretici/Isaret1"));
  EXPECT_TRUE(shown("/Ogretici/Isaret2"));
  for (const char* control : {"/Dukkan/EnvanterAc", "/Savas/Kilic", "/Dukkan/EnvanterAc"}) {
    ASSERT_TRUE(click(control)) << control;
    run(0.3);
  }
  EXPECT_TRUE(shown("/Ogretici/Isaret3"));
  EXPECT_FALSE(prefs->hasKey(keys::Tutorial));
  ASSERT_TRUE(click("/Savas/Cek"));
  run(1.2);
  EXPECT_TRUE(prefs->hasKey(keys::Tutorial));
  EXPECT_FALSE(shown("/Ogretici/Isaret3"));
  EXPECT_TRUE(player().animasyonlar->animsword) << "the combo sword is out";
}

// The same walk on a first run, the lesson not done: the guard stays at his post, and comes once
// the lesson has let the player draw.
TEST_F(Levels, Level1NobodyComesForAFirstRunPlayerBeforeTheLessonLetsHimDraw) {
  load(1);
  script("level1_guard.input");
  BotClass& guard = soldier("Nobetci");
  const eng::Vec3 post = guard.transform().position();
  run(10.0);
  EXPECT_LT(glm::distance(guard.transform().position(), post), 0.1f);
  EXPECT_TRUE(hits().empty());
  for (const char* control : {"/Dukkan/EnvanterAc", "/Savas/Kilic", "/Dukkan/EnvanterAc", "/Savas/Cek"}) {
    ASSERT_TRUE(click(control)) << control;
    run(0.3);
  }
  run(6.0);
  EXPECT_GT(glm::distance(guard.transform().position(), post), 3.0f) << "the guard came";
}

TEST_F(Levels, TheDeathScreenRestartsTheLevelOrGoesToTheMenu) {
  load(1);
  run(0.1);
  eng::Scene* first = &scene();
  player().playerdie();
  run(2.1);
  ASSERT_TRUE(shown("/PlayerHud/Dead"));
  ASSERT_TRUE(click("/PlayerHud/Dead/Restart"));
  run(1.0);
  ASSERT_NE(&scene(), first) << "a new run of the level";
  EXPECT_EQ(scene().buildIndex(), 1);
  EXPECT_FALSE(shown("/PlayerHud/Dead"));

  player().playerdie();
  run(2.1);
  ASSERT_TRUE(click("/PlayerHud/Dead/Menu"));
  run(1.0);
  EXPECT_EQ(scene().buildIndex(), 0);
}

// The forest's two talkers stand side by side; the player steps in between them and the one he
// engaged first falls. The other, who keeps talking until he is struck himself, stands at the
// player's back: the next press of the strike button turns the player to him and lands.
TEST_F(Levels, Level2TheTalkerLeftStandingAtThePlayersBackCanBeStruck) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(2);
  run(0.1);
  BotClass& first = soldier("Konusan2");
  BotClass& second = soldier("Konusan1");
  eng::Transform& me = object("/Viking").transform();
  me.setPosition({-0.8f, 0.0f, 22.6f});
  run(0.3);
  me.setPosition({-2.3f, 0.0f, 21.1f});  // Konusan1 now comes in while Konusan2 is listed
  me.setRotation(glm::quat(glm::vec3(0.0f, glm::radians(20.0f), 0.0f)));
  run(0.3);
  ASSERT_EQ(LookAtWeapon::CurrentEnemyList, std::vector<eng::Transform*>{&first.transform()});
  ASSERT_LE(distanceToPlayer(second), kReach);
  cutDown(first);
  ASSERT_TRUE(click("/Savas/Cek"));
  run(1.2);
  EXPECT_TRUE(second.isTalk) << "he has not been struck yet";
  for (int blow = 0; blow < 3 && second.health == 100; ++blow) {
    ASSERT_TRUE(click("/Savas/Vur"));
    run(2.2);
  }
  EXPECT_LT(second.health, 100) << "the blows pass him by";
  EXPECT_FALSE(second.isTalk);
}

TEST_F(Levels, Level6TheGateHoldsTheGarrisonUntilTheFirstWaveFalls) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(6);
  run(0.1);
  JoystickPlayerExample& p = player();
  p.HealthMiss = 0;  // the guards strike; this test is about the gate
  EXPECT_EQ(p.Hit.size(), 4u);
  ASSERT_EQ(p.level6.size(), 8u);
  std::vector<BotClass*> first, second;
  for (BotClass* b : soldiers())
    (std::find(p.level6.begin(), p.level6.end(), &b->gameObject()) == p.level6.end() ? first : second).push_back(b);
  ASSERT_EQ(first.size(), 4u);
  for (BotClass* b : second) EXPECT_FALSE(b->gameObject().compareTag("mogollar")) << b->gameObject().name;
  std::vector<eng::Vec3> posts;
  for (BotClass* b : second) posts.push_back(b->transform().position());

  // Up to the gate: it stops him, and nobody inside stirs.
  input->input.setAxis("Vertical", 1.0f);
  run(6.0);
  const float atGate = object("/Viking").transform().position().z;
  EXPECT_GT(atGate, 17.0f);
  EXPECT_LT(atGate, 19.75f) << "the closed gate stands in his way";
  for (std::size_t i = 0; i < second.size(); ++i) {
    if (second[i]->isPatrol) continue;  // walks its round
    EXPECT_LT(glm::distance(second[i]->transform().position(), posts[i]), 0.05f) << second[i]->gameObject().name;
  }
  input->input.clearAxis("Vertical");

  for (BotClass* b : first) cutDown(*b);
  EXPECT_EQ(engine.log().count(eng::LogLevel::Event, "wave"), 1);
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Event, "8"));
  EXPECT_TRUE(object("/KaleKapisi").component<eng::anim::ClipPlayer>()->isPlaying());
  for (BotClass* b : second) EXPECT_TRUE(b->gameObject().compareTag("mogollar")) << b->gameObject().name;
  EXPECT_EQ(p.Hit.size(), 8u);
  run(3.0);
  EXPECT_GT(object("/KaleKapisi").transform().position().y, 7.0f) << "the gate is up";

  // Through the gate, where the garrison takes him on.
  input->input.setAxis("Vertical", 1.0f);
  run(2.5);
  EXPECT_GT(object("/Viking").transform().position().z, 21.0f);
  input->input.clearAxis("Vertical");
  bool chased = false;
  for (int i = 0; i < 150 && !chased; ++i) {
    tick();
    for (BotClass* b : second)
      chased = chased || b->gameObject().component<eng::anim::StateMachine>()->getBool("isFollowing");
  }
  EXPECT_TRUE(chased);
}

}  // namespace

namespace {

// The levels won by a dialog: the patrols, the exit characters and the elder, each played by its
// script of walks and clicks at object paths, as a player would.
class DialogLevels : public Levels {
 protected:
  std::string label(const std::string& path) {
    return object(path).componentInChildren<eng::ui::Label>(/*includeInactive=*/true)->text();
  }
  bool awake(const std::string& soldierName) { return soldier(soldierName).enabled(); }
  // A press on the middle of the on-screen stick reaches the stick.
  bool stickTakesThePointer() {
    eng::GameObject& stick = object("/PlayerHud/Stick");
    const eng::Vec2 middle = stick.component<eng::ui::Rect>()->screenBounds().centre();
    eng::GameObject* target = scene().module<eng::ui::UiSystem>().eventTarget(middle);
    return target && (target == &stick || target->transform().isChildOf(stick.transform()));
  }
};

TEST_F(DialogLevels, Level2TheForestPatrolDemandsTheWeaponsAndWhoRefusesFightsItOut) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);  // nobody fights a player in his lesson
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(2);
  script("level2_patrol.input");
  run(3.0);
  ASSERT_TRUE(JoystickPlayerExample::gamedialogjoys) << "the leader came down the road";
  ASSERT_TRUE(shown("/DevriyeDiyalogu/Panel"));
  EXPECT_FALSE(awake("DevriyeBasi"));
  run(1.5);
  EXPECT_FALSE(shown("/DevriyeDiyalogu/Panel"));
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_TRUE(awake("DevriyeBasi"));
  EXPECT_TRUE(awake("DevriyeEri"));
  EXPECT_TRUE(soldier("DevriyeEri").gameObject().component<eng::anim::StateMachine>()->getBool("isFollowing"));

  // The seven of the quest, the patrol among them, win the level.
  player().HealthMiss = 0;
  for (BotClass* b : soldiers()) cutDown(*b);
  run(1.2);
  EXPECT_TRUE(shown("/Gorev/GorevPanel/Eylem"));
  EXPECT_EQ(label("/Gorev/GorevPanel/Eylem"), "3.Bölüm");
}

TEST_F(DialogLevels, Level3TheKeeperWonOverWithThreeAgreementsLetsThePlayerOnToLevel4) {
  load(3);
  script("level3_keeper.input");
  run(4.5);
  ASSERT_TRUE(shown("/CikisDiyalogu/Panel")) << "the keeper holds him at the bridge's end";
  EXPECT_TRUE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_EQ(label("/CikisDiyalogu/Panel/Soz"),
            "Dur, yabancı! Bu köprü Moğol hanının. Karşıya neden geçmek istiyorsun?");
  run(3.0);
  EXPECT_EQ(label("/CikisDiyalogu/Panel/Soz"), "Geç öyleyse. Ama obada başına ne gelirse gelsin, beni tanımazsın.");
  EXPECT_EQ(label("/CikisDiyalogu/Panel/Evet"), "----");
  run(2.0);
  ASSERT_TRUE(shown("/CikisDiyalogu/Basari/Sonraki"));
  EXPECT_EQ(label("/CikisDiyalogu/Basari/Sonraki"), "4\t.BÖLÜM");
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_FALSE(awake("KopruBekcisi")) << "the keeper's men stay at peace";
  EXPECT_FALSE(awake("Nobetci"));
  EXPECT_EQ(engine.log().count(eng::LogLevel::Event, "kill"), 0);
  run(2.0);
  EXPECT_EQ(scene().buildIndex(), 4);
  EXPECT_EQ(prefs->getInt(keys::Level), 4);
}

TEST_F(DialogLevels, Level4TheEldersConversationWinsTheLevel) {
  load(4);
  script("level4_elder.input");
  run(3.5);
  ASSERT_TRUE(shown("/Konusma/Panel"));
  EXPECT_TRUE(stickTakesThePointer()) << "he may walk on while they talk";
  EXPECT_FALSE(shown("/Konusma/Davet"));
  EXPECT_EQ(label("/Konusma/Panel/Sol/Biz"), "Selam sana, Ak Sakal Dede. Obamıza ne oldu?");
  run(4.0);
  EXPECT_EQ(label("/Konusma/Panel/Sol/Biz"), "Dağ yoluna çıkıyorum.");
  EXPECT_FALSE(shown("/Konusma/Panel/Karsi"));
  EXPECT_FALSE(shown("/Gorev/GorevPanel"));
  run(1.0);
  ASSERT_TRUE(shown("/Gorev/GorevPanel/Eylem")) << "the conversation's end ends the level";
  EXPECT_EQ(label("/Gorev/GorevPanel/Eylem"), "5.Bölüm");
  EXPECT_EQ(engine.log().count(eng::LogLevel::Event, "kill"), 0);
  run(2.0);
  EXPECT_EQ(scene().buildIndex(), 5);
}

TEST_F(DialogLevels, Level4AVillagerStruckWithTheSwordFailsTheQuestAndSendsThePlayerBackToTheStart) {
  load(4);
  script("level4_villager.input");
  run(0.1);
  ASSERT_EQ(prefs->getInt(keys::Level), 4);
  run(4.0);
  EXPECT_TRUE(player().market->elspawncombosword) << "the lesson done, the sword is in his hand";
  EXPECT_FALSE(shown("/Gorev/GorevPanel"));
  run(1.5);
  ASSERT_TRUE(object("/Halk/Koylu2").component<ObaHalk>()->struck());
  EXPECT_FALSE(object("/Halk/Koylu2").component<eng::anim::StateMachine>()->enabled()) << "he falls as a ragdoll";
  EXPECT_EQ(prefs->getInt(keys::Level), 1) << "continue starts again from the first level";
  ASSERT_TRUE(shown("/Gorev/GorevPanel/Eylem"));
  EXPECT_EQ(label("/Gorev/GorevPanel/Baslik"), "Görev Başarısız");
  EXPECT_EQ(label("/Gorev/GorevPanel/Eylem"), "Ana Menü");
  // The sword reaches as far as a soldier strikes from: the villager beside him may fall too.
  EXPECT_GE(engine.log().count(eng::LogLevel::Event, "villager"), 1);
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Event, "quest failed"));
  EXPECT_EQ(engine.log().count(eng::LogLevel::Event, "kill"), 0);
  run(2.5);
  EXPECT_EQ(scene().buildIndex(), 0) << "the button leads to the main menu";
  EXPECT_EQ(prefs->getInt(keys::Level), 1);
}

TEST_F(DialogLevels, Level5ThePatrolTakesTheWeaponsAndTheCommanderOpensThePassToLevel6) {
  prefs->setString(keys::Tutorial, keys::TutorialDone);
  prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  load(5);
  script("level5_pass.input");
  run(2.5);
  ASSERT_TRUE(shown("/DevriyeDiyalogu/Panel")) << "the patrol's leader stops him in the pass";
  EXPECT_FALSE(stickTakesThePointer()) << "the demand holds the screen";
  Market& market = *player().market;
  ASSERT_TRUE(market.Axe);
  ASSERT_TRUE(eng::alive(market.Iaxe) && market.Iaxe->activeSelf());
  run(1.0);
  EXPECT_FALSE(market.Iaxe->activeSelf()) << "he gave up the axe";
  EXPECT_TRUE(market.Axe) << "but still owns it";
  EXPECT_FALSE(awake("DevriyeBasi"));
  run(5.5);
  ASSERT_TRUE(shown("/CikisDiyalogu/Panel")) << "up the pass to the commander";
  run(5.0);
  ASSERT_TRUE(shown("/CikisDiyalogu/Basari/Sonraki"));
  EXPECT_EQ(label("/CikisDiyalogu/Basari/Sonraki"), "6\t.BÖLÜM");
  for (const char* name : {"GecitKomutani", "Nobetci1", "Nobetci2", "DevriyeBasi", "DevriyeEri"})
    EXPECT_FALSE(awake(name)) << name;
  run(2.5);
  EXPECT_EQ(scene().buildIndex(), 6);
}

}  // namespace
