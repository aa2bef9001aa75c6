/*
 * Checks how readNavSettings turns level JSON into a NavSettings. Good values replace the defaults
 * without a word in the log, while a bad one costs one warning and leaves the defaults standing.
 * The build part is compared as a whole in the bad cases, so a stray change to a neighbouring
 * field fails too. The last test covers the hash of that part.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/nav/NavSettings.h"

namespace {

using nlohmann::json;

TEST(NavSettings, LevelValuesReplaceDefaults) {
  eng::Log log;
  const eng::NavSettings s = eng::readNavSettings(json{{"agentRadius", 0.6},
                                                       {"agentHeight", 2.2},
                                                       {"agentClimb", 0.3},
                                                       {"agentSlope", 30},
                                                       {"cellSize", 0.25},
                                                       {"maxAgents", 10}},
                                                  log);
  EXPECT_FLOAT_EQ(s.build.agentRadius, 0.6f);
  EXPECT_FLOAT_EQ(s.build.agentHeight, 2.2f);
  EXPECT_FLOAT_EQ(s.build.agentClimb, 0.3f);
  EXPECT_FLOAT_EQ(s.build.agentSlope, 30.0f);
  EXPECT_FLOAT_EQ(s.build.cellSize, 0.25f);
  EXPECT_EQ(s.maxAgents, 10);
  EXPECT_TRUE(log.entries().empty());
  // A null value gives the default build settings. The log was checked before this call, so the
  // test makes no claim about warnings for null.
  EXPECT_EQ(eng::readNavSettings(json(), log).build, eng::NavBuildSettings{});
}

TEST(NavSettings, BadValuesWarnAndKeepTheDefault) {
  struct Case {
    json value;
    const char* warning;
  };
  // The strings are fragments to search for, not whole messages. 2.5 is a number, yet maxAgents
  // must refuse it for not being an integer.
  const Case cases[] = {
      {json{{"cellSize", -1}}, "\"cellSize\" should be a number above 0"},
      {json{{"cellSize", "big"}}, "\"cellSize\" should be"},
      {json{{"agentSlope", 95}}, "\"agentSlope\" should be a number from 0 to 89"},
      {json{{"maxAgents", 0}}, "\"maxAgents\" should be an integer"},
      {json{{"maxAgents", 2.5}}, "\"maxAgents\" should be an integer"},
      {json{{"agentRaduis", 0.5}}, "unknown key \"agentRaduis\""},
      {json::array({1, 2}), "expected an object"},
  };
  for (const Case& c : cases) {
    eng::Log log;
    const eng::NavSettings s = eng::readNavSettings(c.value, log);
    EXPECT_EQ(s.build, eng::NavBuildSettings{}) << c.value.dump();
    EXPECT_EQ(s.maxAgents, eng::NavSettings{}.maxAgents) << c.value.dump();
    // Has to be an ASSERT: with an empty log, entries()[0] below would read out of bounds.
    ASSERT_EQ(log.entries().size(), 1u) << c.value.dump();
    EXPECT_NE(log.entries()[0].text.find(c.warning), std::string::npos) << log.entries()[0].text;
  }
}

TEST(NavSettings, HashTellsSettingsApart) {
  eng::NavBuildSettings a, b;
  EXPECT_EQ(a.hash(), b.hash());
  b.agentRadius = 0.41f;
  EXPECT_NE(a.hash(), b.hash());
}

}  // namespace
