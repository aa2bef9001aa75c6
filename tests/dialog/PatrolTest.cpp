// The patrol leader: he comes for a player inside 10.8 units and not beyond, walking at 0.6
// times the distance a second; within 3 he holds the player with the demand on the panel. An
// acceptance gives up the weapons carried, a refusal wakes the patrol; either ends it for good,
// and whatever ends it lets the player go.
#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "dialog/GameDialog.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"
#include "tests/support/SoldierWorld.h"

namespace {

using combattest::Options;
using combattest::SoldierWorld;

constexpr float kStep = 0.02f;

// The leader at the origin facing the player's side, one soldier beside him; both behaviours
// off until a refusal. `dialog` adds GameDialog fields.
Options patrol(eng::Vec3 playerAt, const std::string& dialog = "") {
  Options o;
  o.includes = R"("templates/dialog.json")";
  o.playerPosition = playerAt;
  o.soldiers = R"({ "template": "Soldier", "name": "Basi", "components": [
      { "type": "BotClass", "enabled": false, "Target": "/Viking", "JPE": "/Viking", "maincamera": "/Camera", "MaxDistance": 10 },
      { "type": "GameDialog", "Player": "/Viking", "DialogCanvas": "/DevriyeDiyalogu/Panel", "Devriyeler": ["/Basi", "/Er"],
        "market": "/Shop", "joystickPlayer": "/Viking", "evetinsonucu": "/DevriyeDiyalogu/Panel/Kabul",
        "EnemyAnswer": "Silahlarını bırak, yabancı.")" +
               (dialog.empty() ? "" : ", " + dialog) + " } ] }, " +
               combattest::soldier("Er", {-1.5f, 0, 0}, R"("enabled": false)");
  o.objects = R"({ "template": "DevriyeDiyalogu" },
    { "name": "Models", "children": [ { "name": "Balta" }, { "name": "BuyukKilic" }, { "name": "Mizrak" } ] })";
  return o;
}

class Patrol : public ::testing::Test {
 protected:
  GameDialog& dialog(SoldierWorld& w) { return *w.object("/Basi").component<GameDialog>(); }
  bool panelShown(SoldierWorld& w) { return w.object("/DevriyeDiyalogu/Panel").activeInHierarchy(); }
  bool click(SoldierWorld& w, const std::string& path) { return w.scene().module<eng::ui::UiSystem>().click(path); }
  // Runs until the leader has met the player (at most 10 s).
  void meet(SoldierWorld& w) {
    for (int i = 0; i < 500 && !JoystickPlayerExample::gamedialogjoys; ++i) w.ticks();
    ASSERT_TRUE(JoystickPlayerExample::gamedialogjoys);
  }
};

TEST_F(Patrol, TheLeaderComesAtTenUnitsAndNotAtElevenWalkingSixUnitsASecond) {
  struct Case {
    float apart;
    float speed;  // units a second on the first step
  };
  for (const Case c : {Case{11.0f, 0.0f}, Case{10.0f, 6.0f}}) {
    SCOPED_TRACE(c.apart);
    SoldierWorld w(patrol({0, 0, c.apart}));
    const eng::Vec3 start = w.object("/Basi").transform().position();
    w.ticks();
    const float walked = glm::distance(w.object("/Basi").transform().position(), start);
    // He slows as he closes in: 0.6 of the distance measured at the step's start.
    const float measured = dialog(w).distance;
    EXPECT_NEAR(measured, c.apart, 0.15f);
    EXPECT_NEAR(walked / kStep, c.speed, 0.1f);
    EXPECT_NEAR(walked / kStep, c.speed > 0.0f ? GameDialog::kWalkRate * measured : 0.0f, 0.01f);
    EXPECT_EQ(w.machine("Basi").getBool("isFollowing"), c.speed > 0.0f);
    EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
    w.run(2.0);
    EXPECT_EQ(glm::distance(w.object("/Basi").transform().position(), start) > 1.0f, c.speed > 0.0f);
  }
}

TEST_F(Patrol, WithinThreeUnitsThePlayerIsHeldWithTheDemandUntilHeAnswers) {
  SoldierWorld w(patrol({0, 0, 6}));
  meet(w);
  EXPECT_LT(dialog(w).distance, GameDialog::kMeet);
  EXPECT_TRUE(panelShown(w));
  EXPECT_EQ(w.object("/DevriyeDiyalogu/Panel/Talep").component<eng::ui::Label>()->text(),
            "Silahlarını bırak, yabancı.");
  EXPECT_EQ(w.machine("Basi").getInt("Talk"), 2);
  EXPECT_FALSE(w.machine("Basi").getBool("isFollowing"));
  w.run(5.0);
  EXPECT_TRUE(JoystickPlayerExample::gamedialogjoys) << "no time limit: only an answer frees him";
  EXPECT_TRUE(panelShown(w));
  EXPECT_FALSE(w.soldier("Er").enabled());
}

TEST_F(Patrol, ALeaderInTheBandWaitsWhileAnotherDialogHoldsThePlayer) {
  SoldierWorld w(patrol({0, 0, 8}));
  JoystickPlayerExample::gamedialogjoys = true;
  const eng::Vec3 start = w.object("/Basi").transform().position();
  w.run(1.0);
  EXPECT_LT(glm::distance(w.object("/Basi").transform().position(), start), 0.01f);
}

TEST_F(Patrol, AcceptingGivesUpTheWeaponsCarriedAndLeavesThePatrolAtPeace) {
  SoldierWorld w(patrol({0, 0, 6}));
  Market& shop = w.shop();
  shop.Iaxe = &w.object("/Models/Balta");
  shop.Iswordbuyuk = &w.object("/Models/BuyukKilic");
  w.player().knife = &w.object("/Models/Mizrak");
  shop.Axe = true;
  shop.elspawnaxe = true;
  shop.Spear = true;
  Market::elspawnmz = true;
  // The big sword is carried but sheathed: it stays.
  shop.Sword2 = true;
  meet(w);
  ASSERT_TRUE(click(w, "/DevriyeDiyalogu/Panel/Kabul"));
  EXPECT_FALSE(panelShown(w));
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_FALSE(shop.elspawnaxe);
  EXPECT_FALSE(w.object("/Models/Balta").activeSelf());
  EXPECT_FALSE(Market::elspawnmz);
  EXPECT_FALSE(w.object("/Models/Mizrak").activeSelf());
  EXPECT_TRUE(w.object("/Models/BuyukKilic").activeSelf());
  EXPECT_TRUE(shop.Axe) << "what he owns stays his";
  EXPECT_TRUE(dialog(w).updated);
  EXPECT_FALSE(dialog(w).enabled());

  // Away and back again: the encounter is over.
  w.placePlayer({0, 0, 20});
  w.run(0.5);
  w.placePlayer({0, 0, 1.5f});
  w.run(2.0);
  EXPECT_FALSE(panelShown(w));
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_FALSE(w.soldier("Basi").enabled());
  EXPECT_FALSE(w.soldier("Er").enabled());
}

TEST_F(Patrol, AGoneLeadersAnswersDoNotRunWhenTheSharedPanelIsAnswered) {
  SoldierWorld w(patrol({0, 0, 6}));
  Market& shop = w.shop();
  shop.Iaxe = &w.object("/Models/Balta");
  shop.Axe = true;
  shop.elspawnaxe = true;
  meet(w);
  w.scene().destroy(&dialog(w));
  w.ticks();
  // The panel belongs to the level and may be shown for another leader.
  w.object("/DevriyeDiyalogu/Panel").setActive(true);
  ASSERT_TRUE(click(w, "/DevriyeDiyalogu/Panel/Kabul"));
  ASSERT_TRUE(click(w, "/DevriyeDiyalogu/Panel/Red"));
  EXPECT_TRUE(shop.elspawnaxe) << "no weapons given up to a leader who is gone";
  EXPECT_TRUE(w.object("/Models/Balta").activeSelf());
  EXPECT_FALSE(w.soldier("Er").enabled()) << "nor his patrol woken";
}

TEST_F(Patrol, APatrolAtPeaceCutDownFallsAndCounts) {
  SoldierWorld w(patrol({0, 0, 30}));
  // The behaviour never ran, so the blow lands on the body volume as the engine reports it.
  w.shop().elspawnaxe = true;
  for (int blow = 0; blow < 10 && w.soldier("Er").health > 0; ++blow) {
    w.axe().onTriggerEnter(*w.object("/Er").component<eng::CapsuleCollider>());
    w.run(0.1);
  }
  ASSERT_LE(w.soldier("Er").health, 0);
  w.run(1.0);
  EXPECT_EQ(w.object("/Er").tag, "Dead");
  EXPECT_FALSE(w.hipsBody("Er").kinematic) << "he falls like any soldier";
  EXPECT_EQ(w.manager().EnemyCount, 1);
}

TEST_F(Patrol, RefusingWakesThePatrolWhoComeForThePlayer) {
  SoldierWorld w(patrol({0, 0, 6}));
  meet(w);
  ASSERT_TRUE(click(w, "/DevriyeDiyalogu/Panel/Red"));
  EXPECT_FALSE(panelShown(w));
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_TRUE(w.soldier("Basi").enabled());
  EXPECT_TRUE(w.soldier("Er").enabled());
  w.placePlayer({0, 0, 6});
  w.run(0.5);
  EXPECT_TRUE(w.machine("Er").getBool("isFollowing")) << "the patrol chases";
  EXPECT_FALSE(panelShown(w)) << "no second demand";
}

TEST_F(Patrol, HoweverTheEncounterEndsThePlayerIsLetGo) {
  struct Case {
    const char* name;
    void (*end)(SoldierWorld&, GameDialog&);
  };
  const Case cases[] = {
      {"accepted", [](SoldierWorld&, GameDialog& d) { d.Kabulet(); }},
      {"refused", [](SoldierWorld&, GameDialog& d) { d.Reddet(); }},
      {"switched off", [](SoldierWorld&, GameDialog& d) { d.setEnabled(false); }},
      {"leader gone", [](SoldierWorld& w, GameDialog&) { w.object("/Basi").setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoldierWorld w(patrol({0, 0, 2}));
    w.ticks();
    ASSERT_TRUE(JoystickPlayerExample::gamedialogjoys);
    c.end(w, dialog(w));
    w.ticks();
    EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  }
}

TEST_F(Patrol, ARefusalHandedOverWakesAPatrolWhoseDialogNeverStarted) {
  SoldierWorld w(patrol({0, 0, 30}, R"("enabled": false)"));
  GameDialog& d = dialog(w);
  EXPECT_FALSE(d.created());
  d.Reddet();
  EXPECT_TRUE(w.soldier("Basi").enabled());
  EXPECT_TRUE(w.soldier("Er").enabled());
  EXPECT_TRUE(d.updated);
}

}  // namespace
