#include <DetourCrowd.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NavFixture.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavQuery.h"

using eng::Vec3;

namespace {

// A copy of an agent's corridor, to move the way the corridor moves itself.
struct CorridorCopy {
  dtPathCorridor corridor;
  explicit CorridorCopy(const dtPathCorridor& c) {
    corridor.init(256);
    corridor.reset(c.getFirstPoly(), c.getPos());
    corridor.setCorridor(c.getTarget(), c.getPath(), c.getPathCount());
  }
};

bool sameCorridor(const dtPathCorridor& a, const dtPathCorridor& b) {
  return a.getPathCount() == b.getPathCount() &&
         std::memcmp(a.getPath(), b.getPath(), sizeof(dtPolyRef) * static_cast<std::size_t>(a.getPathCount())) == 0 &&
         std::memcmp(a.getTarget(), b.getTarget(), 3 * sizeof(float)) == 0;
}

// Agents chasing one goal share each step's walk of their paths' ends after it; whether a
// path ends where another does or elsewhere, each corridor comes out as its own move of its
// end would make it, to the last bit.
TEST(NavCrowd, SlidPathEndsAreWhatEachCorridorsOwnMoveMakesOfThem) {
  const eng::NavBuildResult r = eng::buildNavMesh(nav_test::floorWithWall(), eng::NavBuildSettings{});
  ASSERT_TRUE(r) << r.error;
  eng::NavQuery q(*r.mesh);
  eng::NavCrowd crowd(q, 8);
  const Vec3 box{1.0f, 2.0f, 1.0f};
  const Vec3 starts[] = {{-8.0f, 0.0f, -8.0f}, {8.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -8.0f}, {-4.0f, 0.0f, -6.0f}};
  std::vector<int> slots;
  for (const Vec3& s : starts) slots.push_back(crowd.add(q.nearest(s, box), eng::NavAgentParams{}));
  // Three behind the wall, the last to a goal of its own on this side.
  for (std::size_t i = 0; i < slots.size(); ++i)
    crowd.request(slots[i], q.nearest(i < 3 ? Vec3{0.0f, 0.0f, 6.0f} : Vec3{-8.0f, 0.0f, -2.0f}, box));
  for (int step = 0; step < 20; ++step) crowd.update(0.02f);
  for (int slot : slots) ASSERT_EQ(crowd.agent(slot).targetState, DT_CROWDAGENT_TARGET_VALID);

  int shared = 0;
  for (int step = 0; step < 40; ++step) {
    const eng::NavPoint goal = q.nearest({0.25f * static_cast<float>(step), 0.0f, 6.0f - 0.1f * step}, box);
    ASSERT_TRUE(goal);
    float firstEnd[3];
    std::memcpy(firstEnd, crowd.agent(slots[0]).corridor.getTarget(), sizeof firstEnd);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const dtPathCorridor& now = crowd.agent(slots[i]).corridor;
      CorridorCopy own(now);
      own.corridor.moveTargetPosition(&goal.position.x, &q.detour(), &q.filter());
      if (i > 0 && std::memcmp(now.getTarget(), firstEnd, sizeof firstEnd) == 0) ++shared;
      crowd.slide(slots[i], goal);
      ASSERT_TRUE(sameCorridor(crowd.agent(slots[i]).corridor, own.corridor)) << "agent " << i << ", step " << step;
    }
    crowd.update(0.02f);
  }
  EXPECT_GT(shared, 40) << "paths ending alike, sharing their walks";
}

}  // namespace
