#include "engine/nav/CrowdSpacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NavFixture.h"

using eng::CrowdSpacing;
using eng::NavAgent;
using eng::Vec3;
using nav_test::flatDistance;
using nav_test::NavScene;
using nav_test::pos;

namespace {

float flat(const CrowdSpacing::Agent& a, const CrowdSpacing::Agent& b) { return flatDistance(a.position, b.position); }

TEST(CrowdSpacing, PushesApartOnlyPairsThatOverlapDeeply) {
  const float deep = CrowdSpacing::kDeep * 0.8f;  // two agents of radius 0.4
  struct Case {
    std::string name;
    Vec3 second;
    bool moves;
    float after;  // their distance after the pass
    int touching;
  };
  const std::vector<Case> cases = {
      {"on the same spot", {0, 0, 0}, true, deep, 1},     {"deep in each other", {0.2f, 0, 0.1f}, true, deep, 1},
      {"touching", {0.7f, 0, 0}, false, 0.7f, 1},         {"apart", {3, 0, 0}, false, 3.0f, 0},
      {"a floor above", {0.1f, 2.5f, 0}, false, 0.1f, 0},
  };
  CrowdSpacing spacing;
  for (const Case& c : cases) {
    std::vector<CrowdSpacing::Agent> agents = {{{0, 0, 0}, 0.4f, 1.8f}, {c.second, 0.4f, 1.8f}};
    EXPECT_EQ(spacing.apply(agents), c.moves) << c.name;
    EXPECT_NEAR(flat(agents[0], agents[1]), c.after, 1e-4f) << c.name;
    EXPECT_EQ(agents[0].touching, c.touching) << c.name;
    EXPECT_EQ(agents[1].touching, c.touching) << c.name;
    // Each gives way by half.
    EXPECT_NEAR(flatDistance(agents[0].position, {0, 0, 0}), (c.after - flatDistance(c.second, {0, 0, 0})) / 2, 1e-4f)
        << c.name;
  }
}

TEST(CrowdSpacing, APileOnOneSpotSpreadsOut) {
  std::vector<CrowdSpacing::Agent> agents(40, CrowdSpacing::Agent{{1, 0, 1}, 0.4f, 1.8f});
  CrowdSpacing spacing;
  for (int i = 0; i < 60 && spacing.apply(agents); ++i) {}
  float closest = 100.0f;
  for (std::size_t i = 0; i < agents.size(); ++i)
    for (std::size_t j = i + 1; j < agents.size(); ++j) closest = std::min(closest, flat(agents[i], agents[j]));
  EXPECT_GT(closest, CrowdSpacing::kDeep * 0.8f * 0.99f);
}

// A hundred agents sent to one point: the crowd alone piles them up on it.
TEST(CrowdSpacing, ACrowdClosingOnOnePointKeepsItsSpacing) {
  NavScene s(nav_test::floor20());
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 100; ++i)
    agents.push_back(&s.agent("A" + std::to_string(i), {-8.0f + 1.6f * (i % 10), 0, -8.0f + 1.6f * (i / 10)}));
  s.steps(1);
  for (NavAgent* a : agents) {
    a->stoppingDistance = 1.2f;
    a->setDestination({0, 0, 0});
  }
  float closest = 100.0f;
  for (int step = 0; step < 400; ++step) {
    s.steps(1);
    if (step < 300) continue;  // packed by now
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(closest, flatDistance(pos(*agents[i]), pos(*agents[j])));
  }
  // Without the pass they end on one spot; with it a push can still leave a pair a little
  // deeper than the pass aims for, never far.
  EXPECT_GT(closest, 0.6f * 0.8f);
}

}  // namespace
