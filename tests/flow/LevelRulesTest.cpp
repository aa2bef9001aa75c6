/*
 * Checks the flow rules that need no engine or store, as plain calls on numbers and strings. Input
 * outside the accepted range folds to a fixed answer: level 1 for continuing, build index 0 for a
 * destination, the nearer int limit for gold and nullopt for an unknown preset name.
 */
#include "flow/LevelRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LevelRules, EndLabelByNextIndex) {
  struct Case {
    int next;
    const char* label;
  } cases[] = {{1, "1.Bölüm"}, {2, "2.Bölüm"},    {3, "3.Bölüm"},   {4, "4.Bölüm"},
               {6, "6.Bölüm"}, {7, "Bölüm Sonu"}, {8, "Bölüm Sonu"}};
  for (const Case& c : cases) EXPECT_EQ(flow::levelEndLabel(c.next), c.label) << c.next;
}

TEST(LevelRules, ContinueGoesToAPlayableLevel) {
  EXPECT_EQ(flow::continueIndex(std::nullopt), 1);
  for (int stored : {1, 4, 6}) EXPECT_EQ(flow::continueIndex(stored), stored);
  for (int stored : {0, 7, -3, 1000}) EXPECT_EQ(flow::continueIndex(stored), 1) << stored;
}

TEST(LevelRules, PastTheLastLevelIsTheMainMenu) {
  EXPECT_EQ(flow::destinationIndex(3, 7), 3);
  EXPECT_EQ(flow::destinationIndex(0, 7), 0);
  // With 7 scenes in the table the indices run from 0 to 6, so 7 is the first one outside.
  EXPECT_EQ(flow::destinationIndex(7, 7), 0);
  EXPECT_EQ(flow::destinationIndex(7, 9), 0);
  EXPECT_EQ(flow::destinationIndex(-1, 7), 0);
  EXPECT_EQ(flow::destinationIndex(5, 3), 0);  // a build table missing levels
}

TEST(LevelRules, GoldHoldsAtTheEndsOfItsRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(flow::addGold(120, 5000), 5120);
  EXPECT_EQ(flow::addGold(kMax - 1, 1), kMax);
  EXPECT_EQ(flow::addGold(kMax, 1), kMax);
  // The limit less 500, plus 10000, would overflow int; the sum stops at the limit.
  EXPECT_EQ(flow::addGold(kMax - 500, 10000), kMax);
  EXPECT_EQ(flow::addGold(kMin, -1), kMin);
  EXPECT_EQ(flow::addGold(10, -30), -20);
}

TEST(LevelRules, QualityPresets) {
  EXPECT_EQ(flow::qualityLevelOf("Low"), 0);
  EXPECT_EQ(flow::qualityLevelOf("Medium"), 2);
  EXPECT_EQ(flow::qualityLevelOf("High"), 5);
  EXPECT_EQ(flow::qualityLevelOf("high"), std::nullopt);
  EXPECT_EQ(flow::qualityLevelOf(""), std::nullopt);
}

}  // namespace
