// Data files read without trusting them: size, kind of file, and JSON that fails anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/DataFile.h"

namespace {

TEST(DataFile, RefusesWhatIsNotASmallRegularFile) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "data_file_test";
  std::filesystem::create_directories(dir);
  // Ten digits and a newline make 11 bytes, so the limit of 11 in the table passes and 10 fails:
  // the limit itself is still allowed.
  std::ofstream(dir / "eleven.txt") << "0123456789\n";
  const struct {
    std::string file;
    std::size_t limit;
    const char* says;  // empty: read
  } cases[] = {
      {(dir / "eleven.txt").string(), 11, ""},
      {(dir / "eleven.txt").string(), 10, "is larger than 10 bytes"},
      {dir.string(), 100, "is a folder, not a file"},
      {"/dev/zero", 100, "is not a regular file"},
      {(dir / "absent.txt").string(), 100, "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The text starts non-empty so that a successful read has to replace it, not append to it.
    std::string text = "kept", error;
    const bool read = eng::readDataFile(c.file, text, error, c.limit);
    EXPECT_EQ(read, std::string(c.says).empty()) << error;
    if (read) EXPECT_EQ(text, "0123456789\n");
    else EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Paths are JSON Pointers, so the key "b~/" is reported as "b~0~1". Text that does not parse has
// no place in a document and is reported at "/". With a limit of 4, six nested arrays fail at
// "/0/0/0/0", the fifth one.
TEST(DataFile, EveryKindOfJsonFailureNamesItsPath) {
  const struct {
    const char* text;
    const char* path;
    const char* says;
  } cases[] = {
      {"4e444", "/", "within the range of a double"},
      {R"({"a": {"b": [1, 2, -4e444]}})", "/a/b/2", "within the range of a double"},
      {R"({"a": 1, "b~/": 1e999})", "/b~0~1", "within the range of a double"},
      {R"({"a": [1,, 2]})", "/", "valid JSON (line 1, column"},
      {"[[[[[[1]]]]]]", "/0/0/0/0", "nested at most 4 deep"},
      {"\"\xff\"", "/", "valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    nlohmann::json out;
    eng::JsonError error;
    EXPECT_FALSE(eng::parseJson(c.text, out, error, 4));
    EXPECT_EQ(error.path, c.path);
    EXPECT_NE(error.expected.find(c.says), std::string::npos) << error.expected;
  }
  nlohmann::json out;
  eng::JsonError error;
  // Three levels deep (object, list, inner value), so the same limit lets it through.
  ASSERT_TRUE(eng::parseJson(R"({"a": [[1], {"b": 2}]})", out, error, 4));
  EXPECT_EQ(out["a"][1]["b"], 2);
}

}  // namespace
