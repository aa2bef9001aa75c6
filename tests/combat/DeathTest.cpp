// The two ragdoll deaths, reached the ways the game kills a soldier: an axe blow (falling), the
// finisher (floating for 11 s, then falling), and the spear in its falling and floating variants.
// Whatever the way, the dead leave the spear targets and the reach list at once, their living
// volumes go off, and the body falls or floats as its mode says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "player/Control.h"
#include "player/Hipsmizrakalma.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "player/mycamera.h"
#include "tests/support/SoldierWorld.h"

using combattest::soldier;
using combattest::SoldierWorld;

namespace {

enum class Kill { Axe, Finisher, Spear0, Spear2 };

struct Case {
  const char* name;
  Kill kill;
  bool floats;  // the body floats first
};

const Case kCases[] = {
    {"Axe", Kill::Axe, false},
    {"Finisher", Kill::Finisher, true},
    {"SpearFalling", Kill::Spear0, false},
    {"SpearFloating", Kill::Spear2, true},
};

// The soldier stands in the player's reach, one axe blow from death; nobody gets hurt.
SoldierWorld world() {
  return SoldierWorld({.soldiers = soldier("S", {0, 0, 1.5f}, R"("MaxDistance": 0, "health": 50)"),
                       .playerPosition = {0, 0, 0},
                       .player = R"("HealthMiss": 0)"});
}

void kill(SoldierWorld& w, Kill how) {
  switch (how) {
    case Kill::Axe: w.axeHit("S"); break;
    case Kill::Finisher:
      WeaponClass::controlrefevent = true;
      w.axeHit("S");
      break;
    case Kill::Spear0:
    case Kill::Spear2:
      // The spear's catch and the start of its presentation; the rest is waited for below.
      w.player().spear.presentation = how == Kill::Spear2 ? 2 : 0;
      w.player().spear.awaitingSettlement = w.player().spear.showingKill = true;
      w.soldier("S").ozellestirilebilir0();
      break;
  }
}

bool listed(const std::vector<eng::GameObject*>& hit, const eng::GameObject& go) {
  return std::find(hit.begin(), hit.end(), &go) != hit.end();
}

class Death : public ::testing::TestWithParam<Case> {};

TEST_P(Death, LeavesTheListsAndFallsOrFloats) {
  const Case& c = GetParam();
  SoldierWorld w = world();
  w.ticks(5);
  BotClass& s = w.soldier("S");
  eng::GameObject& go = w.object("/S");
  ASSERT_TRUE(listed(w.player().Hit, go));
  ASSERT_EQ(LookAtWeapon::CurrentEnemyList.size(), 1u);
  ASSERT_TRUE(LookAtWeapon::icinde);
  const float standing = w.hips("S").position().y;

  kill(w, c.kill);
  if (c.kill == Kill::Axe || c.kill == Kill::Finisher) {
    EXPECT_FALSE(listed(w.player().Hit, go));
  }
  EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
  EXPECT_FALSE(LookAtWeapon::icinde);
  w.run(1.5);
  EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
  EXPECT_FALSE(LookAtWeapon::icinde);

  // A corpse has no living volumes, no target, no agent and no animation.
  EXPECT_FALSE(s.living());
  EXPECT_EQ(s.Target, nullptr);
  EXPECT_FALSE(s.BodyCollider->enabled());
  EXPECT_FALSE(s.swordcollider->enabled());
  EXPECT_FALSE(s.HIPScol->enabled());
  EXPECT_FALSE(s.HIPScol1->enabled());
  EXPECT_FALSE(w.agent("S").enabled());
  EXPECT_FALSE(w.machine("S").enabled());
  EXPECT_FALSE(w.hipsBody("S").kinematic);
  EXPECT_EQ(w.hipsBody("S").gravity, !c.floats);
  // The soldier's own root body holds its place; the bones are what falls.
  EXPECT_TRUE(s.m_rigidbody->kinematic);
  if (c.floats) {
    EXPECT_NEAR(w.hips("S").position().y, standing, 0.1f);
  } else {
    EXPECT_LT(w.hips("S").position().y, 0.5f);
  }

  if (c.kill == Kill::Spear0 || c.kill == Kill::Spear2) {
    w.run(c.kill == Kill::Spear2 ? 5.5 : 0.5);
    s.ozellestirebilir();
    EXPECT_FALSE(listed(w.player().Hit, go));
    EXPECT_TRUE(w.player().spear.settled);
  }
}

INSTANTIATE_TEST_SUITE_P(Soldier, Death, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DeathFall, TheBodyFreezes6_3SecondsAfterItBeganToFall) {
  SoldierWorld w = world();
  w.ticks(2);
  w.axeHit("S");
  w.ticks(1);  // the first falling step
  const double fell = w.now();
  w.run(6.2);
  EXPECT_FALSE(w.hipsBody("S").kinematic);
  w.run(0.2);
  EXPECT_GT(w.now() - fell, 6.3);
  for (eng::Body* b : w.soldier("S").rigidbodys) EXPECT_TRUE(b->kinematic) << b->gameObject().path();
  const eng::Vec3 lying = w.hips("S").position();
  w.run(1.0);
  EXPECT_EQ(w.hips("S").position(), lying);
}

TEST(DeathFall, TheFinisherFloats11SecondsThenFallsAndHandsBack) {
  SoldierWorld w = world();
  w.ticks(2);
  Control::cine = true;
  w.ticks(1);
  kill(w, Kill::Finisher);
  w.ticks(1);
  EXPECT_FALSE(w.object("/Camera").component<mycamera>()->enabled());
  const float standing = w.hips("S").position().y;
  w.run(10.9);
  EXPECT_NEAR(w.hips("S").position().y, standing, 0.1f);
  EXPECT_TRUE(Control::cine);
  w.run(0.2);
  EXPECT_FALSE(Control::cine);
  EXPECT_FALSE(WeaponClass::controlrefevent);
  EXPECT_TRUE(w.object("/Camera").component<mycamera>()->enabled());
  EXPECT_FALSE(w.soldier("S").swordcollider->gameObject().activeSelf());
  w.run(1.5);
  EXPECT_FALSE(w.soldier("S").gravity);
  EXPECT_LT(w.hips("S").position().y, 0.5f);
}

// The camera turns about the dying soldier's pivot bone at 18 degrees a second during a finisher,
// and circles the spear target's at 2 degrees a second during a floating spear kill.
TEST(DeathCamera, TurnsAboutTheVictim) {
  struct Turn {
    Kill kill;
    double seconds;
    float degrees;
  };
  for (const Turn& t : {Turn{Kill::Finisher, 2.0, 36.0f}, Turn{Kill::Spear2, 2.0, 4.0f}}) {
    SoldierWorld w = world();
    w.ticks(2);
    if (t.kill == Kill::Finisher) Control::cine = true;
    w.ticks(1);
    kill(w, t.kill);
    w.ticks(1);
    eng::Transform& camera = w.camera();
    eng::Transform& pivot = *BotClass::pivotBone(&w.object("/S").transform());
    const eng::Vec3 from = camera.position() - pivot.position();
    const float yaw0 = camera.eulerAngles().y;
    w.run(t.seconds);
    const eng::Vec3 to = camera.position() - pivot.position();
    EXPECT_NEAR(glm::length(glm::vec2(to.x, to.z)), glm::length(glm::vec2(from.x, from.z)), 0.35f);
    EXPECT_NEAR(eng::deltaAngle(yaw0, camera.eulerAngles().y), t.degrees, t.degrees * 0.05f + 0.2f);
    EXPECT_EQ(camera.parent(), nullptr);
  }
}

// The backward push of a falling death is 12 a step on the bodies that fall, the bones; the
// soldier's own root body holds its place and takes none of it.
TEST(DeathFall, EachFallingStepPushesTheBonesBack12) {
  SoldierWorld w = world();
  w.ticks(2);
  BotClass& s = w.soldier("S");
  auto bonesMomentum = [&s] {
    eng::Vec3 sum{0.0f};
    for (eng::Body* b : s.rigidbodys)
      if (b != s.m_rigidbody) sum += b->velocity() * b->mass;
    return sum;
  };
  s.health = 0;
  s.gravity = true;
  s.health_gravity();  // the bones leave the animation at rest, then take the push
  const eng::Vec3 momentum = bonesMomentum();
  const eng::Vec3 back = -s.transform().forward();
  EXPECT_NEAR(glm::dot(momentum, back), 12.0f, 0.05f);
  EXPECT_NEAR(glm::length(momentum - back * glm::dot(momentum, back)), 0.0f, 0.05f);
  EXPECT_EQ(s.m_rigidbody->velocity(), eng::Vec3(0.0f));
}

}  // namespace
