// What every runner refuses before it plays: paths that are empty or are options, options given
// twice, and outputs aimed at the store, the files beside it or the input script. A refusal is
// exit code 2 and leaves every file as it was; a write that fails while playing is exit code 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;

struct Program {
  const char* name;
  std::string path;
  std::string base;  // what makes a run of it valid but for the case's own options
};

std::vector<Program> programs() {
  std::vector<Program> out{{"game-headless", GAME_HEADLESS, "--level 0 --seconds 0.1 --quiet"},
                           {"game-bot", GAME_BOT, "--seconds 0.1 --quiet"}};
#ifdef GAME_DESKTOP
  // Every case here is refused before a window opens, so no display is needed.
  out.push_back({"game", GAME_DESKTOP, "--level 0 --after 0.1"});
#endif
  return out;
}

Outcome run(const Program& p, const std::string& args) {
  return testsupport::runCommand(std::string("cd ") + WARRIOR_SOURCE_DIR + " && " + p.path + " " + p.base + " " + args);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Runner : public ::testing::Test {
 protected:
  Runner() : dir(fs::path(testing::TempDir()) / ("runner-cl-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Runner() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string at(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(Runner, EmptyPathsOptionsAsValuesAndRepeatsAreRefused) {
  struct Case {
    std::string args;
    const char* says;
    std::string takenBy;  // the programs with the option
  };
  const std::string all = "game-headless game-bot game", played = "game-headless game";
  const std::vector<Case> cases{
      {"--prefs ''", "not an empty one", all},
      {"--prefs --quiet", "not the option '--quiet'", all},
      {"--prefs -x", "./-x", all},
      {"--input ''", "not an empty one", played},
      {"--input --quiet", "not the option", played},
      {"--record ''", "not an empty one", "game-bot game"},
      {"--screenshot ''", "not an empty one", "game"},
      {"--seed 1 --seed 2", "--seed is given twice", all},
  };
  for (const Program& p : programs())
    for (const Case& c : cases) {
      if ((" " + c.takenBy + " ").find(" " + std::string(p.name) + " ") == std::string::npos) continue;
      const std::string prefs = c.args.starts_with("--prefs") ? "" : " --prefs " + at("p.sqlite");
      SCOPED_TRACE(std::string(p.name) + " " + c.args);
      const Outcome r = run(p, c.args + prefs);
      EXPECT_EQ(r.code, 2) << r.out;
      EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
  EXPECT_FALSE(fs::exists(fs::path(WARRIOR_SOURCE_DIR) / "--quiet")) << "no store named after an option";
}

TEST_F(Runner, ARecordingOrPictureNeverReplacesTheStoreOrTheScript) {
  // A store the game made, with a link of each kind to it, and a script to play.
  const Program headless = programs()[0];
  ASSERT_EQ(run(headless, "--prefs " + at("p.sqlite")).code, 0);
  fs::create_symlink(at("p.sqlite"), at("symlink"));
  fs::create_hard_link(at("p.sqlite"), at("hardlink"));
  fs::create_symlink(at("p.sqlite-shm"), at("to-shm-not-made-yet"));
  std::ofstream(at("script.input")) << "0 key R\n";
  const std::string store = bytesOf(at("p.sqlite")), script = bytesOf(at("script.input"));

  struct Case {
    const char* program;
    std::string args;
    const char* says;
  };
  std::vector<Case> cases;
  for (const char* target : {"p.sqlite", "symlink", "hardlink", "p.sqlite-wal", "to-shm-not-made-yet", "p.sqlite.lock"})
    cases.push_back({"game-bot", std::string("--record ") + at(target), "preferences store"});
#ifdef GAME_DESKTOP
  cases.push_back({"game", "--record " + at("symlink"), "is the preferences store"});
  cases.push_back({"game", "--screenshot " + at("hardlink"), "is the preferences store"});
  cases.push_back({"game", "--input " + at("script.input") + " --record " + at("script.input"), "the input script"});
  cases.push_back({"game", "--record " + at("r.input") + " --screenshot " + at("r.input"), "the recording"});
#endif
  for (const Case& c : cases)
    for (const Program& p : programs())
      if (p.name == std::string(c.program)) {
        SCOPED_TRACE(std::string(p.name) + " " + c.args);
        const Outcome r = run(p, "--prefs " + at("p.sqlite") + " " + c.args);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
      }
  EXPECT_EQ(bytesOf(at("p.sqlite")), store);
  EXPECT_EQ(bytesOf(at("script.input")), script);
  EXPECT_FALSE(fs::exists(at("p.sqlite-shm")));
}

TEST_F(Runner, ARecordingThatCannotBeWrittenIsAFailure) {
  const Program bot = programs()[1];
  const Outcome r = run(bot, "--prefs " + at("p.sqlite") + " --record /dev/full");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("the recording /dev/full could not be written"), std::string::npos) << r.out;
}

}  // namespace
