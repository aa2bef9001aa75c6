// The locomotion flags of the player's state machine, the top speed for each stance, and the
// shop's strike flags that hold the player in place.
#include "engine/Math.h"
#include "engine/anim/StateMachine.h"
#include "player/JoystickPlayerExample.h"
#include "player/animasyonlar.h"
#include "player/mycamera.h"
#include "shop/Market.h"
#include "tests/support/PlayerWorld.h"

using eng::Vec2;
using eng::Vec3;
using playertest::Options;
using playertest::PlayerWorld;

namespace {

Options stickPlayer() {
  Options o;
  o.player = "\"isPC\": false, \"isAndroid\": true";
  return o;
}

struct FlagCase {
  const char* name;
  bool sword, axe, spear;  // what is drawn
  bool moving;
  bool kos, runforest, debugforest;
  float walkSpeed;  // after the step
  const char* state;
};

class Flags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flags, FollowTheStickAndTheDrawnWeapon) {
  const FlagCase& c = GetParam();
  PlayerWorld w(stickPlayer());
  w.drawn().animsword = c.sword;
  w.drawn().animaxe = c.axe;
  w.drawn().animarrow = c.spear;
  if (c.moving) w.holdStick({0, 1}, 30);
  else w.ticks(30);
  EXPECT_EQ(w.machine().getBool("kos"), c.kos) << c.name;
  EXPECT_EQ(w.machine().getBool("runforest"), c.runforest) << c.name;
  EXPECT_EQ(w.machine().getBool("debugforest"), c.debugforest) << c.name;
  EXPECT_NEAR(w.player().walkSpeed, c.walkSpeed, 1e-4f) << c.name;
  EXPECT_EQ(w.machine().stateName(), c.state) << c.name;
}

// Unarmed, walkSpeed creeps from 2 towards 6 by 2% a step while moving (29 steps here: the
// first tick presses the stick); armed it is 3 and one step towards 6; in spear stance 3.
float creep(float from, int steps) {
  for (int i = 0; i < steps; ++i) from += (6.0f - from) * 0.02f;
  return from;
}

INSTANTIATE_TEST_SUITE_P(
    Stances, Flags,
    ::testing::Values(
        FlagCase{"unarmed_moving_runs", false, false, false, true, true, false, false, creep(2, 29), "run"},
        FlagCase{"unarmed_at_rest_keeps_its_speed", false, false, false, false, false, false, false, 2, "idle"},
        FlagCase{"sword_moving", true, false, false, true, true, true, false, 3.06f, "weaponrun"},
        FlagCase{"axe_moving", false, true, false, true, true, true, false, 3.06f, "weaponrun"},
        FlagCase{"axe_at_rest", false, true, false, false, false, false, false, 3, "idle"},
        FlagCase{"spear_stance_moving", false, false, true, true, false, false, true, 3, "spearwalk"},
        FlagCase{"spear_stance_at_rest", false, false, true, false, false, false, false, 3, "idle"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Strike, ThePlayerTurnsOnTheSpotAndRunforestIsLeftAsItWas) {
  PlayerWorld w(stickPlayer());
  w.drawn().animsword = true;
  w.holdStick({0, 1}, 20);
  ASSERT_TRUE(w.machine().getBool("runforest"));
  eng::Transform& t = w.object("/Viking").transform();
  w.market().jysword = true;
  const Vec3 at = t.position();
  w.holdStick({1, 0}, 40);
  EXPECT_NEAR(glm::length(Vec3(t.position().x - at.x, 0, t.position().z - at.z)), 0.0f, 1e-4f);
  EXPECT_NEAR(eng::deltaAngle(90.0f, t.eulerAngles().y), 0.0f, 0.5f) << "it still turns with the stick";
  w.releaseStick();
  w.ticks(5);
  EXPECT_TRUE(w.machine().getBool("runforest")) << "a strike leaves the flag alone";
  w.market().jysword = false;
  w.tick();
  EXPECT_FALSE(w.machine().getBool("runforest"));
}

TEST(Strike, AllThreeShopFlagsSkipTurningAndEasing) {
  PlayerWorld w(stickPlayer());
  w.market().jysword = w.market().jybaxe = w.market().jyarrow = true;
  eng::Transform& t = w.object("/Viking").transform();
  w.holdStick({1, 0}, 20);
  EXPECT_NEAR(t.eulerAngles().y, 0.0f, 1e-4f);
  EXPECT_EQ(w.player().currentSpeed, 0.0f);
  EXPECT_TRUE(w.machine().getBool("kos")) << "the locomotion flags still follow the stick";
}

TEST(Strike, AnAxeStrikeStopsMovementButNotTheSpeedEasing) {
  PlayerWorld w(stickPlayer());
  w.market().jybaxe = true;
  eng::Transform& t = w.object("/Viking").transform();
  const Vec3 at = t.position();
  w.holdStick({0, 1}, 20);
  EXPECT_GT(w.player().currentSpeed, 1.0f);
  EXPECT_NEAR(glm::length(Vec3(t.position().x - at.x, 0, t.position().z - at.z)), 0.0f, 1e-4f);
}

// The R key attacks through the shop, which lowers "runforest" (and is seen by that alone
// here: the moving, armed player raises it again in every step).
TEST(AttackKey, PressesTheShopsFirstAttackOncePerPress) {
  PlayerWorld w(stickPlayer());
  w.drawn().animsword = true;
  w.holdStick({0, 1}, 5);
  ASSERT_TRUE(w.machine().getBool("runforest"));
  w.tick([](eng::input::InputState& in) { in.setKey(eng::input::Key::R, true); });
  EXPECT_FALSE(w.machine().getBool("runforest"));
  w.tick();  // still held: not a new press
  EXPECT_TRUE(w.machine().getBool("runforest"));
}

TEST(AttackKey, APressInAFrameWithoutAPhysicsStepWaitsForTheNextStep) {
  PlayerWorld w(stickPlayer());
  w.drawn().animsword = true;
  w.holdStick({0, 1}, 5);
  auto halfTick = [&](bool r) {
    w.input.beginTick();
    w.input.setKey(eng::input::Key::R, r);
    w.input.endEvents(0.01f);
    w.engine.tick(0.01f);
  };
  const long steps = w.engine.clock().physicsSteps;
  halfTick(true);
  ASSERT_EQ(w.engine.clock().physicsSteps, steps) << "no step in this frame";
  halfTick(false);
  ASSERT_EQ(w.engine.clock().physicsSteps, steps + 1);
  EXPECT_FALSE(w.machine().getBool("runforest"));
}

TEST(AttackKey, APressWhileADialogHoldsThePlayerIsDropped) {
  PlayerWorld w(stickPlayer());
  w.drawn().animsword = true;
  w.holdStick({0, 1}, 5);
  JoystickPlayerExample::gamedialogjoys = true;
  w.input.beginTick();
  w.input.setKey(eng::input::Key::R, true);
  w.input.endEvents(0.01f);
  w.engine.tick(0.01f);  // pressed in a frame without a step
  w.tick();              // the held step drops it
  JoystickPlayerExample::gamedialogjoys = false;
  w.tick();
  EXPECT_TRUE(w.machine().getBool("runforest")) << "no attack after the dialog lets go";
}

}  // namespace
