/*
 * Checks the quality setting's level, names and revision counter, which goes up by one for each
 * real change and so lets others notice one by comparing numbers.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/scenes/GraphicsQuality.h"

namespace {

TEST(GraphicsQuality, SixNamedLevelsAndEachChangeCounts) {
  eng::Log log;
  eng::GraphicsQuality q(log);
  EXPECT_EQ(q.count(), 6);
  EXPECT_EQ(q.level(), 5);
  EXPECT_EQ(q.name(0), "Low");
  EXPECT_EQ(q.name(2), "Medium");
  EXPECT_EQ(q.name(5), "High");
  const std::uint64_t seen = q.revision();
  EXPECT_TRUE(q.setLevel(0, true));
  EXPECT_TRUE(q.setLevel(2, false));
  EXPECT_EQ(q.level(), 2);
  // Reflects the second argument of the latest change, which was false.
  EXPECT_FALSE(q.expensiveChangesNow());
  EXPECT_EQ(q.revision(), seen + 2);
  EXPECT_TRUE(q.setLevel(2));  // the same level again is no change
  EXPECT_EQ(q.revision(), seen + 2);
}

TEST(GraphicsQuality, AnUnknownLevelIsWarnedAboutAndChangesNothing) {
  eng::Log log;
  eng::GraphicsQuality q(log, 2);
  for (int level : {-1, 6, 100}) {
    EXPECT_FALSE(q.setLevel(level));
    EXPECT_EQ(q.level(), 2);
    EXPECT_EQ(q.name(level), "");
  }
  EXPECT_EQ(q.revision(), 0u);
  // The message names level 6, so the refusals of -1 and 100 do not add to this count.
  EXPECT_EQ(log.count(eng::LogLevel::Warning, "no graphics quality level 6 (0..5): it stays Medium"), 1);
}

}  // namespace
