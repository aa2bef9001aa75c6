// Included files parsed once and kept while they stay the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/JsonFileCache.h"
#include "engine/LevelLoader.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  // One a test: ctest runs them side by side.
  fs::path dir = fs::path(testing::TempDir()) /
                 ("json_file_cache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
  }
  ~Folder() { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
    return (dir / name).string();
  }
};

TEST(JsonFileCache, KeepsAFileUntilItChanges) {
  Folder f;
  eng::JsonFileCache cache;
  const std::string file = f.write("a.json", R"({"v": 1})");
  const eng::ParsedFile first = cache.read(file);
  ASSERT_TRUE(first.doc);
  EXPECT_EQ(cache.read(file).doc, first.doc);  // the same document, not read again

  // Rewritten with the same size: a new modification time makes it another file.
  f.write("a.json", R"({"v": 2})");
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  const eng::ParsedFile second = cache.read(file);
  ASSERT_TRUE(second.doc);
  EXPECT_EQ((*second.doc)["v"], 2);
  EXPECT_EQ((*first.doc)["v"], 1);  // a document handed out stays as it was

  // Replaced by another file of another size, under the same name.
  f.write("b.json", R"({"v": 33})");
  fs::rename(f.dir / "b.json", file);
  EXPECT_EQ((*cache.read(file).doc)["v"], 33);
}

TEST(JsonFileCache, FailuresAreReportedAndNotKept) {
  Folder f;
  eng::JsonFileCache cache;
  const std::string file = f.write("a.json", R"({"v": [1,, 2]})");
  const eng::ParsedFile broken = cache.read(file);
  EXPECT_FALSE(broken.doc);
  EXPECT_TRUE(broken.readError.empty());
  EXPECT_NE(broken.parseError.expected.find("valid JSON (line 1"), std::string::npos) << broken.parseError.expected;
  EXPECT_EQ(cache.size(), 0u);

  f.write("a.json", R"({"v": [1, 2]})");
  ASSERT_TRUE(cache.read(file).doc);
  fs::remove(file);
  const eng::ParsedFile gone = cache.read(file);
  EXPECT_FALSE(gone.doc);
  EXPECT_NE(gone.readError.find("cannot be opened"), std::string::npos) << gone.readError;
  EXPECT_EQ(cache.size(), 0u);
}

// A level loaded again through the same cache sees a template edited in between, and a broken
// include is refused the second time as the first.
TEST(JsonFileCache, ALevelLoadedAgainSeesItsEditedTemplates) {
  Folder f;
  eng::Engine engine;
  eng::JsonFileCache cache;
  const eng::LevelLoader loader(engine, &cache);
  f.write("templates/shared.json", R"({"templates": {"Crate": {"name": "Crate", "tag": "prop"}}})");
  const std::string level =
      f.write("level.json", R"({"include": ["templates/shared.json"], "objects": [{"template": "Crate"}]})");
  for (const char* tag : {"prop", "prop"}) {
    auto r = loader.loadFile(level);
    ASSERT_TRUE(r) << r.error.message();
    EXPECT_EQ(r.scene->findByPath("/Crate")->tag, tag);
  }
  f.write("templates/shared.json", R"({"templates": {"Crate": {"name": "Crate", "tag": "crate, edited"}}})");
  auto edited = loader.loadFile(level);
  ASSERT_TRUE(edited) << edited.error.message();
  EXPECT_EQ(edited.scene->findByPath("/Crate")->tag, "crate, edited");

  f.write("templates/shared.json", R"({"templates": {"Crate": {"name": "Crate", "tag": 5}}})");
  for (int i = 0; i < 2; ++i) {
    auto refused = loader.loadFile(level);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error.path, "/templates/Crate/tag");
    EXPECT_NE(refused.error.file.find("shared.json"), std::string::npos);
  }
}

}  // namespace
