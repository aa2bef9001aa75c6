/*
 * Drives agents across small hand-made floors and checks where they end up, how fast they go and
 * what gets logged. Each test places its agents and runs one step before it gives a destination,
 * because the first call to steps or stepUntil is what hands the scene to the engine. From there a
 * test either runs a fixed number of 0.02 second steps or samples the walk through the condition
 * passed to stepUntil. Distances are mostly measured flat, in x and z, with the height checked on
 * its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

using eng::NavAgent;
using eng::Vec3;
using nav_test::flatDistance;
using nav_test::NavScene;
using nav_test::pos;

namespace {

// The bare wall of floorWithWall, without the agent radius around it, so a walker that brushes the
// margin still passes and one whose centre is in the wall does not.
bool insideWall(Vec3 p) { return std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f; }

TEST(NavAgent, WalksAroundAWallAtItsSpeed) {
  NavScene s(nav_test::floorWithWall());
  NavAgent& a = s.agent("A", {0, 0, -5});
  a.speed = 4.0f;
  s.steps(1);
  ASSERT_TRUE(a.onMesh());
  ASSERT_TRUE(a.setDestination({0, 0, 5}));
  EXPECT_TRUE(a.hasPath());
  Vec3 last = pos(a);
  float fastest = 0.0f;
  // The condition is tested before each tick, so it also works as a probe that sees the positions
  // along the way; its first call compares the start with itself and gives speed 0.
  const int taken = s.stepUntil(
      [&] {
        const Vec3 p = pos(a);
        EXPECT_FALSE(insideWall(p)) << p.x << ", " << p.z;
        fastest = std::max(fastest, glm::distance(p, last) / NavScene::kStep);
        last = p;
        return a.reachedDestination();
      },
      1000);
  EXPECT_LT(flatDistance(pos(a), {0, 0, 5}), 0.1f);
  EXPECT_NEAR(pos(a).y, 0.0f, 0.15f);
  EXPECT_LE(fastest, a.speed * 1.02f);
  // Around the end of the wall, about 16.3 units, takes at least that long at 4 units per second.
  EXPECT_GE(taken * NavScene::kStep, 16.0f / a.speed);
  // 16 / 4 is 4 seconds, or 200 steps; the 2 seconds on top, 100 steps, leave room for starting,
  // turning and slowing down.
  EXPECT_LT(taken * NavScene::kStep, 16.0f / a.speed + 2.0f);
}

TEST(NavAgent, ComesToRestAtItsStoppingDistance) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {-6, 0, 0});
  a.stoppingDistance = 2.0f;
  s.steps(1);
  a.setDestination({4, 0, 0});
  s.steps(300);
  EXPECT_NEAR(flatDistance(pos(a), {4, 0, 0}), 2.0f, 0.15f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  EXPECT_TRUE(a.reachedDestination());
  EXPECT_TRUE(a.hasPath());
}

TEST(NavAgent, FacesWhereItWalks) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {0, 0, 0});  // facing +z
  s.steps(1);
  a.setDestination({8, 0, 0});
  s.steps(60);
  // The direction is a unit vector, so 0.99 allows about 8 degrees off +x after 1.2 seconds of
  // walking and turning from +z.
  EXPECT_GT(a.transform().forward().x, 0.99f);
}

TEST(NavAgent, UnreachableGoalLeadsToTheNearestReachablePointWithOneWarning) {
  struct Case {
    const char* name;
    Vec3 goal;
    Vec3 nearest;  // x and z
  };
  // With the left floor ending at x = -2 and z = 4, the nearest points lie kEdgeInset inside those
  // edges, at the goal's own z or x.
  const float r = nav_test::kEdgeInset;
  const Case cases[] = {
      {"other island", {6, 0, 1}, {-2 - r, 0, 1}},
      {"far off the mesh", {-6, 0, 40}, {-6, 0, 4 - r}},
  };
  for (const Case& c : cases) {
    NavScene s(nav_test::twoIslands());
    NavAgent& a = s.agent("A", {-6, 0, 0});
    s.steps(1);
    for (int i = 0; i < 400; ++i) {
      a.setDestination(c.goal);  // re-sent every step, as a chasing soldier does
      s.steps(1);
    }
    EXPECT_LT(flatDistance(pos(a), c.nearest), 0.1f) << c.name << ": " << pos(a).x << ", " << pos(a).z;
    EXPECT_EQ(s.warnings("cannot reach"), 1) << c.name;
    EXPECT_TRUE(a.reachedDestination()) << c.name;
  }
}

TEST(NavAgent, StopHoldsItsPlaceAndResumeWalksOn) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {-8, 0, 0});
  s.steps(1);
  a.setDestination({8, 0, 0});
  s.steps(50);
  a.stop();
  const Vec3 held = pos(a);
  s.steps(50);
  EXPECT_TRUE(a.stopped());
  // No tolerance here: 50 steps while stopped must not shift it by even a rounding error, though
  // the path and its remaining length are kept for resume.
  EXPECT_EQ(pos(a), held);
  EXPECT_EQ(a.velocity(), Vec3(0.0f));
  EXPECT_TRUE(a.hasPath());
  EXPECT_GT(a.remainingDistance(), 5.0f);
  a.resume();
  s.stepUntil([&] { return a.reachedDestination(); }, 600);
  EXPECT_LT(flatDistance(pos(a), {8, 0, 0}), 0.1f);
}

TEST(NavAgent, MoveByOffsetSlidesAlongTheSurfaceAndNeverLeavesIt) {
  NavScene s(nav_test::floorWithWall());
  NavAgent& a = s.agent("A", {0, 0, -3});
  s.steps(1);
  a.move({1.0f, 0.0f, 0.5f});
  // No step runs between the move and this check, so move has to shift the object at once: (0, -3)
  // plus (1, 0.5) is (1, -2.5).
  EXPECT_LT(glm::distance(pos(a), Vec3(1, 0, -2.5f)), 0.12f);
  // Into the wall: stops at its border (wall at z = -0.5, kept an agent radius away).
  a.move({0.0f, 0.0f, 5.0f});
  EXPECT_NEAR(pos(a).z, -0.9f, 0.15f);
  EXPECT_FALSE(insideWall(pos(a)));
  // Over the floor's edge, in steps, as a dialog leader is moved.
  for (int i = 0; i < 100; ++i) {
    a.move({0.5f, 0.0f, 0.0f});
    s.steps(1);
  }
  EXPECT_NEAR(pos(a).x, 10.0f - nav_test::kEdgeInset, 0.05f);
  EXPECT_NEAR(pos(a).y, 0.0f, 0.15f);
}

TEST(NavAgent, FollowsItsObjectWhenSomethingElseMovesIt) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {0, 0, 0});
  s.steps(1);
  a.transform().setPosition({2, 0, 3});  // as root motion would
  s.steps(5);
  EXPECT_LT(glm::distance(pos(a), Vec3(2, 0, 3)), 0.12f);
  a.transform().setPosition({20, 0, 3});  // beyond the floor: kept on it
  s.steps(1);
  EXPECT_NEAR(pos(a).x, 10.0f - nav_test::kEdgeInset, 0.05f);
}

TEST(NavAgent, OffMeshPlacementSnapsToTheNearestPointWithAWarning) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {14, 0, 2});
  s.steps(1);
  ASSERT_TRUE(a.onMesh());
  EXPECT_LT(flatDistance(pos(a), Vec3(10.0f - nav_test::kEdgeInset, 0, 2)), 0.05f);
  EXPECT_EQ(s.warnings("is off the mesh"), 1);
  NavAgent& b = s.agent("B", {3, 0.05f, 3});  // on it: no warning
  s.steps(1);
  EXPECT_TRUE(b.onMesh());
  EXPECT_EQ(s.warnings("is off the mesh"), 1);
}

TEST(NavAgent, WarpJumpsAndKeepsTheDestination) {
  NavScene s(nav_test::floorWithWall());
  NavAgent& a = s.agent("A", {0, 0, -5});
  s.steps(1);
  a.setDestination({0, 0, 8});
  s.steps(10);
  ASSERT_TRUE(a.warp({0, 0, 4}));  // over the wall
  EXPECT_LT(glm::distance(pos(a), Vec3(0, 0, 4)), 0.12f);
  const int taken = s.stepUntil([&] { return a.reachedDestination(); }, 300);
  EXPECT_LT(taken * NavScene::kStep, 2.0f);  // straight on, not back around the wall
  EXPECT_LT(flatDistance(pos(a), {0, 0, 8}), 0.1f);
}

TEST(NavAgent, ChasesAMovingGoal) {
  NavScene s(nav_test::floorWithWall());
  NavAgent& a = s.agent("A", {-8, 0, -6});
  a.stoppingDistance = 1.0f;
  s.steps(1);
  // The goal walks at 2 units per second from one side of the wall to the other.
  Vec3 goal{6, 0, -6};
  for (int i = 0; i < 700; ++i) {
    if (goal.z < 6.0f) goal.z += 2.0f * NavScene::kStep;
    // Tests the z just updated. Each leg is 12 units at 0.04 a step, about 300 steps, so the goal
    // stands still for roughly the last 100 of the 700 and the agent can close in.
    if (goal.z >= 6.0f) goal.x = std::max(-6.0f, goal.x - 2.0f * NavScene::kStep);
    a.setDestination(goal);
    s.steps(1);
    ASSERT_FALSE(insideWall(pos(a)));
  }
  EXPECT_NEAR(flatDistance(pos(a), goal), 1.0f, 0.2f);
}

TEST(NavAgent, AgentsPassEachOther) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {-6, 0, 0});
  NavAgent& b = s.agent("B", {6, 0, 0.1f});
  s.steps(1);
  a.setDestination({6, 0, 0});
  b.setDestination({-6, 0, 0});
  float closest = 100.0f;
  s.stepUntil(
      [&] {
        closest = std::min(closest, flatDistance(pos(a), pos(b)));
        return a.reachedDestination() && b.reachedDestination();
      },
      1000);
  EXPECT_LT(flatDistance(pos(a), {6, 0, 0}), 0.1f);
  EXPECT_LT(flatDistance(pos(b), {-6, 0, 0}), 0.1f);
  EXPECT_GT(closest, (a.radius + b.radius) * 0.9f);
}

TEST(NavAgent, SwitchedOffItLeavesTheCrowdAndForgetsItsDestination) {
  NavScene s(nav_test::floor20());
  NavAgent& a = s.agent("A", {0, 0, 0});
  s.steps(1);
  a.setDestination({8, 0, 0});
  s.steps(10);
  // Switching off and on both take effect without a step in between: the checks right after each
  // call see the agent off the mesh and then on it again.
  a.setEnabled(false);
  const Vec3 held = pos(a);
  EXPECT_FALSE(a.onMesh());
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.setDestination({-8, 0, 0}));
  s.steps(20);
  EXPECT_EQ(pos(a), held);
  a.setEnabled(true);
  EXPECT_TRUE(a.onMesh());
  EXPECT_TRUE(a.setDestination({-8, 0, 0}));
  s.steps(400);
  EXPECT_LT(flatDistance(pos(a), {-8, 0, 0}), 0.1f);
}

TEST(NavAgent, TheCrowdGrowsPastItsPlannedSize) {
  eng::NavSettings small;
  // Room for 2 agents but 5 are placed, in lanes 3 units apart, so each can reach its own goal
  // without the others in its way.
  small.maxAgents = 2;
  NavScene s(nav_test::floor20(), &small);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 5; ++i) agents.push_back(&s.agent("A" + std::to_string(i), {-8, 0, -6.0f + 3.0f * i}));
  s.steps(1);
  for (int i = 0; i < 5; ++i) agents[i]->setDestination({8, 0, -6.0f + 3.0f * i});
  s.steps(400);
  for (int i = 0; i < 5; ++i) EXPECT_LT(flatDistance(pos(*agents[i]), {8, 0, -6.0f + 3.0f * i}), 0.15f) << i;
}

TEST(NavAgent, SameRunSameWalk) {
  auto run = [] {
    NavScene s(nav_test::floorWithWall());
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 6; ++i) agents.push_back(&s.agent("A" + std::to_string(i), {-5.0f + 2.0f * i, 0, -6}));
    s.steps(1);
    // Starts run from x = -5 to 5 and goals from 5 to -5, so the agents have to cross while
    // rounding the wall, where a dependence on order or leftover state is likely to show.
    for (int i = 0; i < 6; ++i) agents[i]->setDestination({5.0f - 2.0f * i, 0, 6});
    s.steps(200);
    std::vector<Vec3> out;
    for (NavAgent* a : agents) out.push_back(pos(*a));
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST(NavAgent, WithoutAMeshItStandsStillAndSaysWhy) {
  NavScene s(eng::NavGeometry{});
  NavAgent& a = s.agent("A", {1, 0, 1});
  s.steps(1);
  EXPECT_FALSE(a.onMesh());
  EXPECT_FALSE(a.setDestination({5, 0, 5}));
  a.move({1, 0, 0});
  EXPECT_FALSE(a.warp({3, 0, 3}));
  s.steps(5);
  EXPECT_EQ(pos(a), Vec3(1, 0, 1));
  EXPECT_EQ(s.warnings("no triangles"), 1);
  // One warning, although setDestination, move and warp were all tried.
  EXPECT_EQ(s.warnings("is not on a navigation mesh"), 1);
}

}  // namespace
