/*
 * Runs argument lists through parseHeadlessOptions. A table checks which are accepted and what the
 * refusals say; a separate test checks the parsed values, which the table ignores.
 */
#include <gtest/gtest.h>

#include "app/headless/HeadlessOptions.h"

namespace {

struct Case {
  std::vector<std::string> args;
  bool ok;
  // A fragment of the expected message, read only when ok is false, so accepted rows leave it
  // empty.
  const char* errorPart;
};

// GoogleTest finds this by argument lookup and names a failing row by its arguments instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, AcceptsOrExplains) {
  const Case& c = GetParam();
  app::HeadlessOptions o;
  std::string error;
  EXPECT_EQ(app::parseHeadlessOptions(c.args, o, error), c.ok) << error;
  if (!c.ok) {
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

// The seconds rows pin an inclusive upper limit: 1000000 passes, while 1e17 and 1e308, both finite
// doubles, are refused by range.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(
        Case{{"levels/sample.json"}, true, ""},
        Case{{"--level", "3", "--seconds", "2.5", "--seed", "7", "--input", "x", "--prefs", "p"}, true, ""},
        Case{{"--help"}, true, ""}, Case{{"--version"}, true, ""}, Case{{}, false, "give a level file"},
        Case{{"--level", "-1"}, false, "build index"}, Case{{"--level"}, false, "needs a value"},
        Case{{"a.json", "--seconds", "ten"}, false, "number of seconds"},
        Case{{"a.json", "--seconds", "1e308"}, false, "0 to 1000000"},
        Case{{"a.json", "--seconds", "1e17"}, false, "0 to 1000000"},
        Case{{"a.json", "--seconds", "1000000"}, true, ""}, Case{{"a.json", "--seed", "1x"}, false, "whole number"},
        Case{{"a.json", "--bogus"}, false, "unknown option"}, Case{{"a.json", "b.json"}, false, "only one level file"},
        Case{{"a.json", "--level", "1"}, false, "not both"}, Case{{"--bake-navmesh", "out"}, true, ""},
        Case{{"--bake-navmesh", "out", "--level", "2"}, false, "give no level"}));

TEST(CommandLine, ReadsValues) {
  app::HeadlessOptions o;
  std::string error;
  ASSERT_TRUE(app::parseHeadlessOptions({"--level", "3", "--seconds", "2.5", "--seed", "7"}, o, error));
  // An unset index reads as -1 and fails the comparison, where dereferencing an empty optional
  // would be undefined.
  EXPECT_EQ(o.buildIndex.value_or(-1), 3);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 7u);
}

}  // namespace
