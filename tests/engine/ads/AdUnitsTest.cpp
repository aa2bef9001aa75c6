/*
 * Checks which advert unit identifiers a scene ends up with. Built-in defaults come first, a
 * scene's settings can replace them kind by kind, and a testing run takes a separate set of test
 * units. Settings that cannot be used leave the default in place and are reported in the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ads/AdUnits.h"

namespace {

TEST(AdUnits, DefaultsShareAnAccountAndDifferPerKind) {
  const eng::AdUnits& d = eng::AdUnits::defaults();
  EXPECT_NE(d.banner, d.interstitial);
  EXPECT_NE(d.interstitial, d.rewarded);
  // The account is the text before the first slash: "acct/r9" gives "acct". Without a slash, find
  // returns npos and the whole string comes back.
  const auto account = [](const std::string& unit) { return unit.substr(0, unit.find('/')); };
  EXPECT_EQ(account(d.banner), account(d.rewarded));
  // Compares addresses, so of() must hand out the member itself and not an equal string stored
  // elsewhere.
  EXPECT_EQ(&d.of(eng::AdKind::Rewarded), &d.rewarded);
}

TEST(AdUnits, LevelSettingsOverrideTheDefaultsAndBadEntriesFallBack) {
  const eng::AdUnits& d = eng::AdUnits::defaults();
  const struct {
    const char* settings;
    std::string banner, rewarded;
    const char* warning;  // empty: none
  } cases[] = {
      {R"({})", d.banner, d.rewarded, ""},
      {R"({"ads": {"rewarded": "acct/r9"}})", d.banner, "acct/r9", ""},
      {R"({"ads": {"banner": 7, "rewarded": ""}})", d.banner, d.rewarded, "/ads/banner: expected a unit identifier"},
      {R"({"ads": {"popup": "x"}})", d.banner, d.rewarded, "/ads/popup: expected one of banner"},
      {R"({"ads": "acct"})", d.banner, d.rewarded, "/ads: expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    eng::Log log;
    const eng::AdUnits u = eng::AdUnits::fromSettings(nlohmann::json::parse(c.settings), log);
    EXPECT_EQ(u.banner, c.banner);
    EXPECT_EQ(u.rewarded, c.rewarded);
    // No case sets an interstitial, so it must keep its default whatever happens to the other
    // entries.
    EXPECT_EQ(u.interstitial, d.interstitial);
    if (*c.warning) {
      EXPECT_TRUE(log.contains(eng::LogLevel::Warning, c.warning));
    } else {
      // Stricter than having no warning: valid settings must leave no log entry of any level.
      EXPECT_TRUE(log.entries().empty());
    }
  }
}

// Whatever the build: a testing run asks for the provider's test units, any other for the
// scene's own (its settings over the defaults).
TEST(AdUnits, TestingAsksForTheTestUnitsOtherwiseTheScenes) {
  eng::Engine engine;
  const std::unique_ptr<eng::Scene> scene = engine.makeScene("s");
  EXPECT_EQ(eng::adUnitsFor(*scene, true).banner, eng::AdUnits::testUnits().banner);
  EXPECT_EQ(eng::adUnitsFor(*scene, true).rewarded, eng::AdUnits::testUnits().rewarded);
  EXPECT_EQ(eng::adUnitsFor(*scene, false).banner, eng::AdUnits::defaults().banner);
  // Keeps the banner checks above meaningful, since with equal identifiers they could not tell
  // which set was chosen.
  EXPECT_NE(eng::AdUnits::testUnits().banner, eng::AdUnits::defaults().banner);
}

}  // namespace
