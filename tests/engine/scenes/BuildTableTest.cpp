/*
 * Checks the table that maps build indexes to level files: reading it from JSON, looking up in
 * both directions, and refusing bad input. read() reports through its bool and fills either the
 * table or the error text. One test reads the game's own table, so that test has to change along
 * with the list of levels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scenes/BuildTable.h"

namespace {

const std::string kFixtures = std::string(WARRIOR_SOURCE_DIR) + "/tests/engine/scenes/fixtures";

TEST(BuildTable, NamesAreRelativeToTheTablesFolder) {
  eng::BuildTable t;
  std::string error;
  ASSERT_TRUE(eng::BuildTable::read(kFixtures + "/build.json", t, error)) << error;
  EXPECT_EQ(t.size(), 4);
  EXPECT_EQ(t.file(1), kFixtures + "/level1.json");
  // Valid indexes are 0 to 3; outside them file() gives an empty string and does not fail.
  EXPECT_EQ(t.file(4), "");
  EXPECT_EQ(t.file(-1), "");
  // The detour through ".." must still match, so paths are compared by the place they lead to, not
  // letter by letter.
  EXPECT_EQ(t.indexOf(kFixtures + "/../fixtures/level1.json"), 1);
  EXPECT_EQ(t.indexOf(kFixtures + "/other.json"), -1);
}

TEST(BuildTable, TheGamesTableListsTheMenuAndSixLevels) {
  eng::BuildTable t;
  std::string error;
  ASSERT_TRUE(eng::BuildTable::read(std::string(WARRIOR_SOURCE_DIR) + "/levels/build.json", t, error)) << error;
  ASSERT_EQ(t.size(), 7);
  EXPECT_EQ(std::filesystem::path(t.file(0)).filename(), "menu.json");
  EXPECT_EQ(std::filesystem::path(t.file(6)).filename(), "level6.json");
}

TEST(BuildTable, ABadTableIsRefusedWithWhereAndWhy) {
  const std::string file = testing::TempDir() + "/build_table_test.json";
  // Each text pairs with a part of the message it must cause. The number 4e444 is valid JSON
  // syntax but exceeds the largest double, about 1.8e308.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"{ \"scenes\": [\"menu.json\", 3] }", "at /scenes/1: expected a level file name"},
      {"{ \"levels\": [] }", "at /scenes: expected a list"},
      {"[\"menu.json\"]", "at /scenes: expected a list"},
      {"{ \"scenes\": [", "not valid JSON"},
      {"{ \"scenes\": [\"menu.json\", 4e444] }", "at /scenes/1: expected a number within the range of a double"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // read() opens the file.
    std::ofstream(file) << c.text;
    // Starts with one entry, so a failed read that cleared or partly filled the table would show
    // in its size.
    eng::BuildTable t({"kept.json"});
    std::string error;
    EXPECT_FALSE(eng::BuildTable::read(file, t, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(t.size(), 1);  // left as it was
  }
  std::string error;
  eng::BuildTable t;
  EXPECT_FALSE(eng::BuildTable::read(kFixtures + "/absent.json", t, error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

}  // namespace
