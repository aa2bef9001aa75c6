#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Colliders.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"
#include "tests/support/ShopWorld.h"

namespace {

using shoptest::ShopWorld;

// One striking window of the drawn weapon, as the strike clip's two events open and close it.
void strike(ShopWorld& w) {
  // The volume has to stay open for some ticks, or no contact is seen. The longer wait afterwards
  // outlasts the moment a struck body's collider is off, so that the next strike can land.
  w.control().SwordAttackEnabled();
  w.run(0.04);
  w.control().SwordAttackDisabled();
  w.run(0.12);
}

// A level with the weapon of `code` restored and drawn, and soldier S1 in front of the player.
void drawnAgainstOne(ShopWorld& w, int code, int health = 100) {
  // The code must be stored before the level starts, since the weapon is restored from it;
  // varsayilan() then puts the weapon in the hand.
  w.prefs->setInt(keys::CurrentWeapon, code);
  w.start(1, shoptest::Level({{"S1", {0, 0, 1}, health}}));
  w.market().varsayilan();
  w.run(0.1);
}

// strikesToKill is 100 health divided by damage, rounded up: 100 / 12 gives 9 strikes for the
// combo sword.
struct DamageCase {
  const char* name;
  int code;
  int damage;
  int strikesToKill;
};

class Damage : public testing::TestWithParam<DamageCase> {};

TEST_P(Damage, EachStrikeTakesTheWeaponsDamageUntilTheKill) {
  const DamageCase& c = GetParam();
  ShopWorld w(std::string("damage-") + c.name);
  drawnAgainstOne(w, c.code);
  BotClass& s1 = w.soldier("S1");
  // Stops one strike short of the kill. The combo sword's eighth strike leaves 100 - 96 = 4, so
  // the soldier still carries his living tag.
  for (int k = 1; k < c.strikesToKill; ++k) {
    strike(w);
    EXPECT_EQ(s1.health, 100 - k * c.damage) << "strike " << k;
    EXPECT_EQ(s1.gameObject().tag, "mogollar");
  }
  strike(w);
  EXPECT_LE(s1.health, 0);
  // Health is not clamped at zero, but the overshoot stays below one blow: the combo sword ends at
  // 4 - 12 = -8, above -12.
  EXPECT_GT(s1.health, -c.damage);
  EXPECT_EQ(s1.gameObject().tag, "Dead");
  EXPECT_TRUE(s1.gravity);
  EXPECT_EQ(w.manager().EnemyCount, 1);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 1);
  const auto& hit = w.object("/Player").component<JoystickPlayerExample>()->Hit;
  EXPECT_EQ(std::count(hit.begin(), hit.end(), &s1.gameObject()), 0);
  EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
  // The dead take no more blows; their behaviour stops 2 s after the kill.
  const int after = s1.health;
  strike(w);
  EXPECT_EQ(s1.health, after);
  EXPECT_EQ(w.manager().EnemyCount, 1);
  w.run(2.0);
  EXPECT_FALSE(s1.enabled());
}

// The mace shows the uneven case: 60, 20, then -20 on the third strike. The names become test name
// suffixes, where GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Weapons, Damage,
                         testing::Values(DamageCase{"axe", keys::weapon::Axe, 50, 2},
                                         DamageCase{"mace", keys::weapon::Mace, 40, 3},
                                         DamageCase{"big", keys::weapon::BigSword, 30, 4},
                                         DamageCase{"mongol", keys::weapon::MongolSword, 20, 5},
                                         DamageCase{"combo", keys::weapon::ComboSword, 12, 9}),
                         [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST(Hit, AnArmedFinisherKillsAtOnceWithTheCinematic) {
  ShopWorld w("finisher-hit");
  drawnAgainstOne(w, keys::weapon::MongolSword, 100);
  BotClass& s1 = w.soldier("S1");
  // Armed by hand, so the test does not depend on a roll. Unarmed, this sword takes 20 a strike
  // and would need five.
  WeaponClass::controlrefevent = true;
  w.control().Cine();
  EXPECT_TRUE(Control::cine);
  EXPECT_FLOAT_EQ(w.object("/Player").component<eng::anim::StateMachine>()->getFloat("animspeed"), 0.2f);
  strike(w);
  EXPECT_EQ(s1.health, 0);
  // A finisher's kill sets notgravity and leaves gravity false, the reverse of what an ordinary
  // kill does to gravity.
  EXPECT_TRUE(s1.notgravity);
  EXPECT_FALSE(s1.gravity);
  EXPECT_EQ(w.manager().EnemyCount, 1);
  // The show ends 11 s after the kill; the finisher is disarmed with it.
  w.run(10.5);
  // With the tail of strike() this is about 10.6 s after the kill, still short of 11; the next
  // second crosses it.
  EXPECT_TRUE(Control::cine);
  w.run(1.0);
  EXPECT_FALSE(Control::cine);
  EXPECT_FALSE(WeaponClass::controlrefevent);
}

// A finishing blow that finds no one slows the strike and leaves no show to end; the next
// ordinary strike clears the cinematic and plays at the pace strikes had before.
TEST(Hit, AFinisherThatFindsNoOneLeavesTheNextStrikeAtItsPace) {
  ShopWorld w("finisher-miss");
  drawnAgainstOne(w, keys::weapon::MongolSword, 100);
  eng::anim::StateMachine& machine = *w.object("/Player").component<eng::anim::StateMachine>();
  const float pace = machine.getFloat("animspeed");
  WeaponClass::controlrefevent = true;
  w.control().Cine();
  ASSERT_FLOAT_EQ(machine.getFloat("animspeed"), 0.2f);
  w.run(0.5);  // no blow lands
  WeaponClass::controlrefevent = false;
  w.control().Cine();
  EXPECT_FALSE(Control::cine);
  EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), pace);
  // After a finisher that killed, the show's own pace stays.
  machine.setFloat("animspeed", 1.15f);
  w.control().Cine();
  EXPECT_FLOAT_EQ(machine.getFloat("animspeed"), 1.15f);
}

TEST(Hit, NoWeaponDrawnOnlyBleedsAndHoldsTheBodyOffABlink) {
  ShopWorld w("no-weapon");
  w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  w.start(1, shoptest::Level({{"S1", {0, 0, 1}, 100}}));
  w.run(0.1);
  BotClass& s1 = w.soldier("S1");
  // The holstered axe's volume switched on by hand: the hit lands, without damage.
  auto& volume = *w.object("/Player/AxeHolster/Axe").component<eng::BoxCollider>();
  // varsayilan() is not called here, so the stored axe stays in its holster.
  volume.setEnabled(true);
  w.run(0.04);
  volume.setEnabled(false);
  EXPECT_EQ(s1.health, 100);
  EXPECT_EQ(w.audio->count("blood"), 1);
  EXPECT_FALSE(s1.BodyCollider->enabled());
  w.run(0.1);
  EXPECT_TRUE(s1.BodyCollider->enabled());
  // The window of the strike events does nothing with no weapon in the hand.
  w.control().SwordAttackEnabled();
  EXPECT_FALSE(w.object("/Player/SwordHolster/Mongol").component<eng::BoxCollider>()->enabled());
}

// S1 is the only one in reach; the others stand 30 units off, so a change in them comes from the
// blow to S1 and not from a hit of their own.
TEST(Hit, StrikingAPatrollerBreaksEveryPatrolATalkerWakesAlone) {
  ShopWorld w("postures");
  w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  w.start(1, shoptest::Level({{"S1", {0, 0, 1}, 100, "isPatrol"},
                              {"S2", {0, 0, 30}, 100, "isPatrol"},
                              {"S3", {5, 0, 30}, 100, "isTalk"}}));
  w.market().varsayilan();
  strike(w);
  EXPECT_FALSE(w.soldier("S1").isPatrol);
  EXPECT_FALSE(w.soldier("S2").isPatrol);
  EXPECT_TRUE(w.soldier("S3").isTalk);

  // The talkers get a world of their own, in which S2 shows that waking one leaves the other
  // talking.
  ShopWorld t("talk");
  t.prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  t.start(1, shoptest::Level({{"S1", {0, 0, 1}, 100, "isTalk"}, {"S2", {0, 0, 30}, 100, "isTalk"}}));
  t.market().varsayilan();
  strike(t);
  EXPECT_FALSE(t.soldier("S1").isTalk);
  EXPECT_TRUE(t.soldier("S2").isTalk);
}

TEST(Hit, StrikingASeatedSoldierRaisesTheSeatedListOnly) {
  ShopWorld w("seated");
  w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  // The level's second argument is the seated list. It names S2 alone, which separates being
  // struck (S1), being listed (S2) and merely sitting (S3).
  w.start(1, shoptest::Level(
                 {{"S1", {0, 0, 1}, 100, "isSit"}, {"S2", {0, 0, 30}, 100, "isSit"}, {"S3", {4, 0, 30}, 100, "isSit"}},
                 {"S2"}));
  w.market().varsayilan();
  strike(w);
  EXPECT_TRUE(w.soldier("S1").isSit);  // struck, but not in the list
  EXPECT_FALSE(w.soldier("S2").isSit);
  EXPECT_TRUE(w.soldier("S3").isSit);
}

}  // namespace
