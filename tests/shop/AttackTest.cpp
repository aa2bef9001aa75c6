/*
 * Presses the two attack handlers of the market, and the R key, in a headless world and checks
 * what a press starts, how long it locks the buttons and when it is refused. A test stores the
 * weapon, starts the level, draws, presses, then moves game time on with `run` to either side of
 * the expected end. Part of the state is static (`icinde`, `Controlonceevent`, `controlrefevent`,
 * `elspawnmz`, `mesafeC`), so tests that force one of these do it after `start` and before the
 * press.
 */
#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/anim/StateMachine.h"
#include "engine/ui/Button.h"
#include "flow/SaveKeys.h"
#include "player/Control.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"
#include "tests/support/ShopWorld.h"

namespace {

using shoptest::ShopWorld;

// Not the negation of `released`: a half-unlocked state, such as A1 usable while A0 is still
// hidden, fails both, so each end of the cool-down is checked in full.
bool locked(ShopWorld& w) {
  return !w.button("/Canvas/A1").interactable() && !w.button("/Canvas/A2").interactable() && !w.shown("/Canvas/A0");
}
bool released(ShopWorld& w) {
  return w.button("/Canvas/A1").interactable() && w.button("/Canvas/A2").interactable() && w.shown("/Canvas/A0") &&
         w.button("/Canvas/A0").interactable();
}
bool parameter(ShopWorld& w, const char* name) {
  return w.object("/Player").component<eng::anim::StateMachine>()->getBool(name);
}

// A level with the weapon of `code` restored and drawn, an enemy in reach as far as the roll is
// concerned, and one press of the handler. The first seed whose roll gives `finisher` is used.
void drawnAndPressed(ShopWorld& w, int code, bool first, bool finisher) {
  // Stored before `start`, which is where the weapon is restored from the store.
  w.prefs->setInt(keys::CurrentWeapon, code);
  // Each seed restarts the level, so the press of the last seed leaves no lock behind. With one
  // finisher in four presses, 63 seeds all missing it has a chance of about 0.75^63, near one in a
  // hundred million.
  for (std::uint64_t seed = 1; seed < 64; ++seed) {
    w.start(1, {}, seed);
    // A restored weapon starts holstered with A1 and A2 disabled; this draws it.
    w.market().varsayilan();
    LookAtWeapon::icinde = true;
    if (first) w.market().ButtonChanges1();
    else w.market().ButtonChanges2();
    // The press has just put the result of its roll here.
    if (Control::Controlonceevent == finisher) return;
  }
  // FAIL leaves this helper only; the calling test still runs its own checks.
  FAIL() << "no seed rolled the finisher asked for";
}

// One press and its cool-down. `running` is the market's flag for a strike in progress, shared by
// axe and mace (`jybaxe`) and by the swords (`jysword`); `wait` is the length of the lock in game
// seconds.
struct StrikeCase {
  const char* name;
  int code;
  bool first;
  bool finisher;
  const char* parameter;
  bool Market::*running;
  double wait;
};

class Strike : public testing::TestWithParam<StrikeCase> {};

TEST_P(Strike, LockedDuringTheCoolDownReleasedAtItsEnd) {
  const StrikeCase& c = GetParam();
  ShopWorld w(std::string("strike-") + c.name);
  drawnAndPressed(w, c.code, c.first, c.finisher);
  Market& m = w.market();
  EXPECT_EQ(WeaponClass::controlrefevent, c.finisher);
  EXPECT_TRUE(parameter(w, c.parameter));
  EXPECT_TRUE(m.*c.running);
  EXPECT_TRUE(locked(w));
  EXPECT_FALSE(parameter(w, "runforest"));
  // Looks just before and just after the end: with a wait of 2.0 the checks fall at 1.94 s and
  // 2.04 s, so the lock may be off by a few hundredths at most.
  w.run(c.wait - 0.06);
  EXPECT_TRUE(locked(w)) << "still in the cool-down";
  EXPECT_TRUE(m.*c.running);
  w.run(0.1);
  EXPECT_TRUE(released(w));
  EXPECT_FALSE(parameter(w, c.parameter));
  EXPECT_FALSE(m.*c.running);
  EXPECT_FALSE(m.striking());
}

// The wait depends on the handler and the roll as well as the weapon: finishers hold the lock for
// 13 s on the first handler and 12 s on the second, ordinary strikes for 1.1 to 3 s.
INSTANTIATE_TEST_SUITE_P(
    Handlers, Strike,
    testing::Values(
        StrikeCase{"axeFirst", keys::weapon::Axe, true, false, "saldiribalta", &Market::jybaxe, 2.0},
        StrikeCase{"maceSecond", keys::weapon::Mace, false, false, "saldiribalta2", &Market::jybaxe, 3.0},
        StrikeCase{"swordFirst", keys::weapon::BigSword, true, false, "swordsaldiri", &Market::jysword, 1.1},
        StrikeCase{"swordSecond", keys::weapon::MongolSword, false, false, "thrustslash", &Market::jysword, 2.29},
        StrikeCase{"axeFirstFinisher", keys::weapon::Axe, true, true, "saldiribalta", &Market::jybaxe, 13.0},
        StrikeCase{"swordFirstFinisher", keys::weapon::ComboSword, true, true, "swordsaldiri", &Market::jysword, 13.0},
        StrikeCase{"swordSecondFinisher", keys::weapon::BigSword, false, true, "thrustslash", &Market::jysword, 12.0}),
    [](const testing::TestParamInfo<StrikeCase>& p) { return std::string(p.param.name); });

TEST(Finisher, RolledOnceInFourWhileAnEnemyIsInReach) {
  ShopWorld w("roll");
  w.start(1, {}, 7);
  Market& m = w.market();
  LookAtWeapon::icinde = true;
  int finishers = 0;
  constexpr int kPresses = 4000;
  for (int i = 0; i < kPresses; ++i) {
    m.ButtonChanges1();  // nothing drawn: no lock, only the roll
    // A roll writes the same result to both flags; the second half of the test relies on this.
    ASSERT_EQ(Control::Controlonceevent, WeaponClass::controlrefevent);
    finishers += Control::Controlonceevent ? 1 : 0;
  }
  // One in four, within three standard deviations of 4000 draws (about 27).
  EXPECT_NEAR(finishers, kPresses / 4, 82);

  // No enemy in reach, or the spears in hand: no roll, and the armed finisher stays armed.
  for (bool spears : {false, true}) {
    // The first pass has no enemy in reach; the second has one, so there the spears alone prevent
    // the roll. A roll on the last press would leave both flags equal, so false beside true shows
    // that none was made.
    WeaponClass::controlrefevent = true;
    LookAtWeapon::icinde = spears;
    Market::elspawnmz = spears;
    for (int i = 0; i < 50; ++i) m.ButtonChanges1();
    EXPECT_FALSE(Control::Controlonceevent);
    EXPECT_TRUE(WeaponClass::controlrefevent);
  }
}

TEST(Strike, TheRKeyWaitsForTheLockLikeTheButtons) {
  ShopWorld w("r-key");
  drawnAndPressed(w, keys::weapon::Axe, true, false);
  Market& m = w.market();
  // Half of the axe's 2 s lock, so the key press below lands in the middle of it.
  w.run(1.0);
  const bool armed = Control::Controlonceevent;
  w.pressKey(eng::input::Key::R);  // during the strike: nothing, not even a new roll
  EXPECT_EQ(Control::Controlonceevent, armed);
  w.run(1.0);
  EXPECT_TRUE(released(w));
  // The next strike gets its whole cool-down: no cool-down of the ignored press cuts it short.
  w.pressKey(eng::input::Key::R);
  ASSERT_TRUE(m.jybaxe);
  // The enemy still counts as in reach, so this strike rolls too and may be a finisher. Had the
  // ignored press at 1 s started its own 2 s wait, it would end about 1 s into this strike, and
  // the lock check at `wait - 0.1` would fail.
  const double wait = Control::Controlonceevent ? 13.0 : 2.0;
  w.run(wait - 0.1);
  EXPECT_TRUE(locked(w));
  EXPECT_TRUE(parameter(w, "saldiribalta"));
  w.run(0.12);
  EXPECT_TRUE(released(w));
}

TEST(Strike, TheStrikeTurnsThePlayerToTheEnemyInReach) {
  ShopWorld w("facing");
  w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
  w.start(1, shoptest::Level({{"S1", {1.0f, 0, 0.5f}, 100}}));
  // Nothing is set by hand here: these ticks let the level itself find the soldier, which the two
  // assertions below confirm before the press.
  w.run(0.1);
  ASSERT_EQ(LookAtWeapon::CurrentEnemyList.size(), 1u);
  ASSERT_TRUE(LookAtWeapon::icinde);
  w.market().ButtonChanges1();
  const eng::Vec3 forward = w.object("/Player").transform().forward();
  // The player turns about the vertical axis only. A dot product above 0.9999 allows less than one
  // degree between the facing and the direction to the soldier.
  EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
  EXPECT_GT(glm::dot(forward, glm::normalize(eng::Vec3(1.0f, 0, 0.5f))), 0.9999f);
}

TEST(Spears, ATooCloseEnemyRefusesTheThrowForAMoment) {
  ShopWorld w("too-close");
  w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Spears);
  w.start(1);
  Market::mesafeC = true;
  BotClass::ListCountCont = 1;
  w.market().ButtonChanges1();
  EXPECT_TRUE(w.shown("/Canvas/TooClose"));
  EXPECT_FALSE(Control::Controlonceevent);
  // The notice is still up after 1.3 s and gone after 1.5 s.
  w.run(1.3);
  EXPECT_TRUE(w.shown("/Canvas/TooClose"));
  w.run(0.2);
  EXPECT_FALSE(w.shown("/Canvas/TooClose"));

  // Targets left but no spear to take: the player refuses the throw.
  Market::mesafeC = false;
  w.market().ButtonChanges1();
  EXPECT_TRUE(w.logged(eng::LogLevel::Info, "ZUV"));
  // A refused throw starts no cool-down, so the button stays usable.
  EXPECT_TRUE(w.button("/Canvas/A1").interactable());
}

}  // namespace
