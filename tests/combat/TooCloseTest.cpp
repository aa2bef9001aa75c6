// The shop's too-close flag: set when any soldier with a target is within 3.7 units, whatever
// order the soldiers step in; kept when no soldier measures anything.
#include <gtest/gtest.h>

#include <string>

#include "shop/Market.h"
#include "tests/support/SoldierWorld.h"

using combattest::soldier;
using combattest::SoldierWorld;

namespace {

struct Case {
  const char* name;
  bool nearFirst;  // the near soldier comes first in the level, so it steps first
  float nearDistance;
  bool tooClose;
};

class TooClose : public ::testing::TestWithParam<Case> {};

TEST_P(TooClose, AnySoldierWithinReachOfASpearThrow) {
  const Case& c = GetParam();
  const std::string nearSoldier = soldier("Near", {0, 0, c.nearDistance}, R"("MaxDistance": 0)");
  const std::string farSoldier = soldier("Far", {0, 0, -8}, R"("MaxDistance": 0)");
  SoldierWorld w({.soldiers = c.nearFirst ? nearSoldier + ", " + farSoldier : farSoldier + ", " + nearSoldier,
                  .playerPosition = {0, 0, 0}});
  w.ticks(3);
  EXPECT_EQ(Market::mesafeC, c.tooClose);
}

INSTANTIATE_TEST_SUITE_P(Soldier, TooClose,
                         ::testing::Values(Case{"NearStepsFirst", true, 3.0f, true},
                                           Case{"NearStepsLast", false, 3.0f, true},
                                           Case{"BothFar", true, 6.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TooCloseKept, WhenNoSoldierMeasuresTheFlagKeepsItsValue) {
  for (bool before : {false, true}) {
    SoldierWorld w(
        {.soldiers = soldier("A", {0, 0, 3}, R"("MaxDistance": 0, "health": 50)"), .playerPosition = {0, 0, 0}});
    w.axeHit("A");
    w.ticks(2);  // dead: its target is cleared
    Market::mesafeC = before;
    w.ticks(5);
    EXPECT_EQ(Market::mesafeC, before);
  }
}

}  // namespace
