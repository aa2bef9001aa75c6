// Each starting posture against the player outside the chase radius, inside it and within
// reach: the animation flags, the navigation agent and the too-close flag the shop reads.
#include <gtest/gtest.h>

#include <string>

#include "combat/BotClass.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Colliders.h"
#include "shop/Market.h"
#include "tests/support/SoldierWorld.h"

using combattest::soldier;
using combattest::SoldierWorld;

namespace {

// One row of the table: a posture, a distance, and what the soldier and the shop flag must show
// once things have settled.
struct Case {
  const char* name;
  const char* posture;  // BotClass fields of the posture
  float distance;       // player straight ahead of the soldier; the chase radius is 10
  bool following;       // "isFollowing"
  bool attack;          // "Attack"
  // The agent being enabled, which is not the same as walking: seated, talking and patrolling
  // soldiers keep it on without a destination.
  bool agentOn;
  bool walking;   // the agent has a destination
  bool tooClose;  // the shop's mesafeC
};

// Reach includes its limit: at 2.1 an idle soldier attacks. The chase radius doesn't: at 10.0 it
// starts no chase. The other postures neither chase nor attack at any distance tried, yet the
// too-close flag still goes up for them within reach.
const Case kCases[] = {
    {"IdleFar", "", 15.0f, false, false, false, false, false},
    {"IdleInside", "", 6.0f, true, false, true, true, false},
    {"IdleInReach", "", 1.8f, false, true, true, false, true},
    {"IdleAtExactlyReach", "", 2.1f, false, true, true, false, true},
    // Neither stop nor chase: the agent stays as the far player left it.
    {"IdleAtExactlyChaseRadius", "", 10.0f, false, false, false, false, false},
    {"SeatedFar", R"("isSit": true)", 15.0f, false, false, true, false, false},
    {"SeatedInside", R"("isSit": true)", 6.0f, false, false, true, false, false},
    {"SeatedInReach", R"("isSit": true)", 1.8f, false, false, true, false, true},
    {"TalkingFar", R"("isTalk": true)", 15.0f, false, false, true, false, false},
    {"TalkingInside", R"("isTalk": true)", 6.0f, false, false, true, false, false},
    {"TalkingInReach", R"("isTalk": true)", 1.8f, false, false, true, false, true},
    {"PatrolFar", R"("isPatrol": true)", 15.0f, false, false, true, false, false},
    {"PatrolInside", R"("isPatrol": true)", 6.0f, false, false, true, false, false},
    {"PatrolInReach", R"("isPatrol": true)", 1.8f, false, false, true, false, true},
};

class Posture : public ::testing::TestWithParam<Case> {};

TEST_P(Posture, FlagsAndAgent) {
  const Case& c = GetParam();
  // The player starts far off, then stands straight ahead of the soldier at its own height.
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}, c.posture), .playerPosition = {0, 0, 40}});
  // Measured from where the soldier really stands, height included, so the distance is exactly the
  // row's and the boundary rows hit their limits.
  w.placePlayer(w.object("/S").transform().position() + eng::Vec3(0, 0, c.distance));
  w.ticks(1);
  BotClass& s = w.soldier("S");
  // Checked after a single tick, because a chasing soldier shortens the distance in the nine that
  // follow.
  EXPECT_FLOAT_EQ(s.distance, c.distance);
  w.ticks(9);
  eng::anim::StateMachine& m = w.machine("S");
  EXPECT_EQ(m.getBool("isFollowing"), c.following);
  EXPECT_EQ(m.getBool("Attack"), c.attack);
  EXPECT_EQ(w.agent("S").enabled(), c.agentOn);
  EXPECT_EQ(w.agent("S").hasPath(), c.walking);
  if (c.walking) {
    // The soldier started at z 0, so the player's z is the row's distance.
    EXPECT_NEAR(w.agent("S").destination().z, c.distance, 0.3f);
  }
  EXPECT_EQ(Market::mesafeC, c.tooClose);
}

INSTANTIATE_TEST_SUITE_P(Soldier, Posture, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The player is 25 or more away from all four, so nothing but the posture decides what they do.
TEST(PostureSetUp, EachPostureStartsItsOwnClipAndProps) {
  SoldierWorld w({.soldiers = soldier("Idle", {-6, 0, 0}) + ", " +
                              soldier("Seated", {-2, 0, 0}, R"("isSit": true)",
                                      R"("children": [{ "name": "Cup", "active": true }])") +
                              ", " + soldier("Talker", {2, 0, 0}, R"("isTalk": true)") + ", " +
                              soldier("Patrol", {6, 0, 0}, R"("isPatrol": true)"),
                  .playerPosition = {0, 0, 25}});
  w.ticks(30);
  EXPECT_EQ(w.machine("Idle").stateName(), "idle");

  BotClass& seated = w.soldier("Seated");
  EXPECT_EQ(w.machine("Seated").stateName(), "sit");
  const float speed = w.machine("Seated").getFloat("SitSpeed");
  // The speed isn't one fixed value, so only its range is checked, both ends included.
  EXPECT_GE(speed, 0.18f);
  EXPECT_LE(speed, 1.0f);
  EXPECT_FALSE(seated.EnemySword->activeSelf());
  ASSERT_NE(seated.Bardak, nullptr);
  // The cup hangs from the hand, so it follows the sitting animation. The struck test below shows
  // it being let go.
  EXPECT_EQ(seated.Bardak->parent(), seated.righthand);

  BotClass& talker = w.soldier("Talker");
  const int talk = w.machine("Talker").getInt("Talk");
  // Either talk is allowed, but the clip playing must be the one the number chose.
  EXPECT_TRUE(talk == 1 || talk == 2) << talk;
  EXPECT_EQ(w.machine("Talker").stateName(), talk == 1 ? "talk1" : "talk2");
  EXPECT_FALSE(talker.swordcollider->gameObject().activeSelf());

  // The patrol clip walks the soldier forward by root motion.
  EXPECT_EQ(w.machine("Patrol").stateName(), "patrol");
  EXPECT_TRUE(w.machine("Patrol").rootMotion);
  // The soldier was placed at z 0 and has no chase to walk for, so this distance comes from the
  // clip.
  EXPECT_GT(w.object("/Patrol").transform().position().z, 0.2f);
}

TEST(PostureSetUp, OnlyTheLivingBodyVolumeStartsOn) {
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}), .playerPosition = {0, 0, 25}});
  BotClass& s = w.soldier("S");
  ASSERT_NE(s.BodyCollider, nullptr);
  // The counts show that the ragdoll's parts were gathered. Without them the loop below could pass
  // on an empty list.
  EXPECT_GT(s.colliders.size(), 10u);
  EXPECT_GT(s.rigidbodys.size(), 10u);
  // The ragdoll's volumes wait switched off until they are needed; a single collider stands for
  // the living body.
  for (eng::Collider* c : s.colliders) EXPECT_EQ(c->enabled(), c == s.BodyCollider) << c->gameObject().path();
  EXPECT_EQ(BotClass::pivotBone(&s.transform()), &w.object("/S/Hips/Spine").transform());
}

// The counterpart of the IdleAtExactlyChaseRadius row. There the agent was off before and stays
// off; here it is walking and stays on. At exactly 10 nothing is switched, so the outcome depends
// on what came before, and both tests are needed to hold that.
TEST(PostureSetUp, AtExactlyTheChaseRadiusTheAgentKeepsWalking) {
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}), .playerPosition = {0, 0, 6}});
  w.ticks(10);
  ASSERT_TRUE(w.agent("S").hasPath());
  // The soldier has walked by now, so its position must be read again; its starting point would
  // give a wrong distance.
  const eng::Vec3 at = w.object("/S").transform().position();
  w.placePlayer(at + eng::Vec3(0, 0, 10));
  w.ticks(1);
  EXPECT_FLOAT_EQ(w.soldier("S").distance, 10.0f);
  EXPECT_TRUE(w.agent("S").enabled());
  EXPECT_TRUE(w.machine("S").getBool("isFollowing"));
  // Just past the radius the chase ends within one tick. The soldier moved again in the last tick,
  // hence the fresh position.
  w.placePlayer(w.object("/S").transform().position() + eng::Vec3(0, 0, 10.05f));
  w.ticks(1);
  EXPECT_FALSE(w.agent("S").enabled());
  EXPECT_FALSE(w.machine("S").getBool("isFollowing"));
}

TEST(PostureSetUp, ADormantSoldiersBladeIsNotLive) {
  // At 1.2 the player is well within reach, so a live blade would have a chance to hit.
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 1.2f}, R"("enabled": false)"), .playerPosition = {0, 0, 0}});
  w.ticks(5);
  BotClass& s = w.soldier("S");
  // The behaviour hasn't been created, so the blade and hip volumes have to be off without waiting
  // for it to start.
  EXPECT_FALSE(s.created());
  EXPECT_FALSE(s.swordcollider->enabled());
  EXPECT_FALSE(s.HIPScol->enabled());
  EXPECT_FALSE(s.HIPScol1->enabled());
  EXPECT_TRUE(w.hits().empty());
  // Switched on (the patrol's demand refused), it chases and strikes as any other.
  s.setEnabled(true);
  // Long enough for a full strike to land. It also shows that the empty hit list above came from
  // the soldier being off, not from its place.
  w.run(3.0);
  EXPECT_FALSE(w.hits().empty());
}

TEST(PostureSetUp, ANoChaseRadiusNeverChases) {
  // The player stands at 4, outside the reach of 2.1 but inside the usual radius of 10, so only
  // the zero radius keeps the soldier still.
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}, R"("MaxDistance": 0)"), .playerPosition = {0, 0, 4}});
  w.ticks(20);
  EXPECT_FALSE(w.machine("S").getBool("isFollowing"));
  EXPECT_FALSE(w.agent("S").enabled());
  EXPECT_NEAR(w.object("/S").transform().position().z, 0.0f, 1e-4f);
}

TEST(PostureSetUp, ASoldierWithoutTargetWarnsAndStands) {
  // With a target, a player at this distance would be chased, so standing still here is due to the
  // null alone.
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}, R"("Target": null)"), .playerPosition = {0, 0, 4}});
  w.ticks(20);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "BotClass has no Target"));
  EXPECT_FALSE(w.machine("S").getBool("isFollowing"));
  EXPECT_FALSE(w.agent("S").hasPath());
}

}  // namespace

namespace {

// A struck soldier leaves its posture through its reaction clip and takes up the chase.
struct Reaction {
  const char* name;
  const char* posture;
  // Further JSON for the soldier object, here the seated one's cup.
  const char* extra;
  const char* state;  // the reaction clip
};

class Struck : public ::testing::TestWithParam<Reaction> {};

TEST_P(Struck, ReactsThenChases) {
  const Reaction& r = GetParam();
  SoldierWorld w({.soldiers = soldier("S", {0, 0, 0}, r.posture, r.extra),
                  .playerPosition = {0, 0, 6},
                  .player = R"("HealthMiss": 0, "SitEtki": ["/S"])"});
  // Time to settle into the posture. The player is at 6, inside the chase radius, so it is the
  // posture that holds the soldier back until the blow.
  w.ticks(25);
  EXPECT_FALSE(w.machine("S").getBool("isFollowing"));
  // One blow must leave the soldier alive, as a second would kill it and there would be no chase
  // to see.
  w.axeHit("S");  // 50 of its 100
  bool reacted = false;
  for (int i = 0; i < 20; ++i) {
    w.ticks(1);
    // The reaction passes quickly and its start isn't fixed to a tick, so the state is sampled
    // after every tick and one sighting is enough.
    reacted = reacted || w.machine("S").stateName() == r.state;
  }
  EXPECT_TRUE(reacted) << w.machine("S").stateName();
  w.run(1.5);
  BotClass& s = w.soldier("S");
  EXPECT_FALSE(s.isTalk || s.isSit || s.isPatrol);
  // Root motion has to end with the posture, or the clip and the agent would both move the
  // soldier.
  EXPECT_FALSE(w.machine("S").rootMotion);
  // From 6 away it may still be walking or have come within reach already; both show that it took
  // up the fight.
  EXPECT_TRUE(w.machine("S").getBool("isFollowing") || w.machine("S").getBool("Attack"));
  // Seated and talking soldiers had their blade put away, and it must be back for the chase. The
  // whole chain of parents is checked, since an inactive parent would hide it too.
  EXPECT_TRUE(s.swordcollider->gameObject().activeInHierarchy());
  // Only this row has a cup, so the pointer is followed for no other.
  if (std::string(r.name) == "Seated") {
    EXPECT_EQ(s.Bardak->parent(), nullptr);
    EXPECT_LT(s.Bardak->position().y, 0.2f) << "the cup let go of falls to the ground, it does not hang in the air";
  }
}

INSTANTIATE_TEST_SUITE_P(Soldier, Struck,
                         ::testing::Values(Reaction{"Talking", R"("isTalk": true)", "", "flinch"},
                                           Reaction{"Seated", R"("isSit": true)",
                                                    R"("children": [{ "name": "Cup", "active": true }])", "getup"},
                                           Reaction{"Patrolling", R"("isPatrol": true)", "", "alert"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A soldier object with nothing but its behaviour: every missing piece is reported once at
// creation and skipped, through the chase, the strike and both deaths.
TEST(BareSoldier, WarnsAndCarriesOnWithoutItsParts) {
  // Written out by hand because soldier() would add the usual parts. At 1.5 the player is within
  // reach and inside the radius, so the ticks below go through the strike code with nothing to
  // strike with.
  SoldierWorld w({.soldiers = "",
                  .playerPosition = {0, 0, 0},
                  .objects = R"({ "name": "Bare", "tag": "mogollar", "position": [0, 0, 1.5], "components": [
                      { "type": "BotClass", "Target": "/Viking", "maincamera": "/Camera", "MaxDistance": 10 } ] })"});
  w.ticks(20);
  const eng::Log& log = w.engine.log();
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/Bare: BotClass has no StateMachine"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/Bare: BotClass has no NavAgent"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/Bare: BotClass has no CapsuleCollider"));
  BotClass& bare = *w.object("/Bare").component<BotClass>();
  // The steps are called directly because a soldier without colliders can't be hit in the usual
  // way. The finisher goes first and runs to its end before the spear death starts on the same
  // soldier.
  bare.AnyState();
  bare.CameraStaticRotateWeapon(&bare.transform());
  // A null victim must be passed over quietly, unlike the real transform above, whose lack of a
  // pivot bone is reported.
  bare.CameraStaticRotateWeapon(nullptr);
  bare.cinematic();
  // The finisher floats for 11 seconds, so 11.5 takes in the moment it hands back.
  w.run(11.5);  // the finisher's end, with no camera or blade to hand back
  bare.ozellestirilebilir0();
  w.ticks(5);
  bare.ozellestirebilir();
  // A falling body freezes after 6.3 seconds, so 7.0 takes that in as well.
  w.run(7.0);  // the freeze, with no bodies
  EXPECT_FALSE(bare.living());
  // The camera turn can be tried on many frames, but the missing bone is reported once, so the log
  // isn't flooded.
  EXPECT_EQ(log.count(eng::LogLevel::Warning, "/Bare has no pivot bone (child 3 of child 3); the camera does not turn"),
            1);
  EXPECT_EQ(log.count(eng::LogLevel::Error, ""), 0);
}

}  // namespace
