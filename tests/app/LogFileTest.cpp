// The log file: one a run, the last few runs kept, each capped in size.
#include "app/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id keeps test processes that run side by side apart. Only the parent is cleared and
// nothing is created, so opening the log has to make the folder itself. Tests clean up by removing
// the parent too.
fs::path freshFolder(const char* name) {
  const fs::path dir = fs::path(testing::TempDir()) / (name + std::to_string(::getpid())) / "warrior";
  fs::remove_all(dir.parent_path());
  return dir;
}

TEST(LogFile, KeepsTheLastRunsNewestFirstAndDropsTheOldest) {
  const fs::path dir = freshFolder("logruns");
  // Each pass is one run with its own LogFile, gone before the next opens. With three files kept,
  // the fourth open pushes run 1 out: run 4 is in warrior.log, run 3 in .1 and run 2 in .2.
  for (int run = 1; run <= 4; ++run) {
    app::LogFile log;
    std::string error;
    ASSERT_TRUE(log.open(dir.string(), error, 1000, 3)) << error;  // makes the folder too
    log.write("run " + std::to_string(run));
  }
  EXPECT_EQ(readFile(dir / "warrior.log"), "run 4\n");
  EXPECT_EQ(readFile(dir / "warrior.1.log"), "run 3\n");
  EXPECT_EQ(readFile(dir / "warrior.2.log"), "run 2\n");
  EXPECT_FALSE(fs::exists(dir / "warrior.3.log"));
  fs::remove_all(dir.parent_path());
}

TEST(LogFile, ARunStopsAtItsCapWithOneLineSayingSo) {
  const fs::path dir = freshFolder("logcap");
  app::LogFile log;
  std::string error;
  // With a cap of 20 bytes the first line takes 11; a second would make 22, so the closing note
  // comes in its place.
  ASSERT_TRUE(log.open(dir.string(), error, 20)) << error;
  for (int i = 0; i < 100; ++i) log.write("0123456789");  // 11 bytes a line
  // Read while the log is still open, so what was written must already have reached the file.
  const std::string text = readFile(dir / "warrior.log");
  EXPECT_EQ(text.rfind("0123456789\n(the log of this run stops here", 0), 0u) << text;
  // Offset 11 is just past the first line and its newline.
  EXPECT_EQ(text.find("0123456789", 11), std::string::npos) << "one line fits, the rest is left out";
  fs::remove_all(dir.parent_path());
}

TEST(LogFile, AnUnwritableFolderIsAnErrorNotACrash) {
  app::LogFile log;
  std::string error;
  // Folders can't be made under /proc even by root, so this fails whoever runs the tests.
  EXPECT_FALSE(log.open("/proc/no/such/place", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(log.open("", error));
  log.write("nowhere");  // quietly dropped
}

TEST(LogFile, StateFolderFollowsXdgThenHome) {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Copied because setenv may invalidate what getenv returned; afterwards the pointer only tells
  // set from unset.
  const std::string saved = state ? state : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_STATE_HOME", "/s", 1);
  EXPECT_EQ(app::logFolder(), "/s/warrior");
  ::setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
  ::setenv("HOME", "/h", 1);
  EXPECT_EQ(app::logFolder(), "/h/.local/state/warrior");
  ::setenv("HOME", home.c_str(), 1);
  if (state) ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
