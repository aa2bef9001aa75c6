// Every soldier of every level can be walked up to: a path on the level's navigation mesh leads
// from where the player starts to within striking distance of him. The garrison of level 6's
// castle is no exception on the mesh: the way runs through the gateway, and what holds him
// inside until the first wave has fallen is the gate itself (the level tests play that).
#include <gtest/gtest.h>

#include <string>

#include "combat/BotClass.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/LevelFixture.h"

namespace {

using leveltest::kReach;
using leveltest::Levels;

class EveryLevelsSoldiers : public Levels, public ::testing::WithParamInterface<int> {};

float flat(eng::Vec3 a, eng::Vec3 b) { return glm::length(eng::Vec2(a.x - b.x, a.z - b.z)); }

TEST_P(EveryLevelsSoldiers, CanBeWalkedUpToFromThePlayersStart) {
  load(GetParam());
  run(0.1);
  eng::NavWorld& nav = scene().module<eng::NavWorld>();
  ASSERT_TRUE(nav.ensureMesh()) << nav.buildError();
  const eng::NavQuery& query = *nav.query();
  const eng::Vec3 start = object("/Viking").transform().position();
  const std::vector<BotClass*> all = soldiers();
  ASSERT_FALSE(all.empty());
  for (BotClass* b : all) {
    SCOPED_TRACE(b->gameObject().name);
    const eng::Vec3 at = b->transform().position();
    const eng::NavPath path = query.path(start, at);
    ASSERT_FALSE(path.points.empty());
    EXPECT_TRUE(path.complete);
    // Near enough that the player, standing at the path's end, has him in striking distance.
    const float short_ = flat(path.points.back(), at);
    EXPECT_LT(short_, kReach - 0.5f) << "the path ends " << short_ << " short of him";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelsSoldiers, ::testing::Range(1, 7),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
