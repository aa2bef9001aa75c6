// The bot plays a fresh install from the main menu through the lesson and all six levels, back
// to the main menu, with a player's input only: its recorded input, played by the headless
// runner, gives the same game step for step, and another seed plays another game that still
// wins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/ChildRun.h"
#include "tests/support/Digests.h"

namespace {

using testsupport::digestsOf;

using testsupport::Outcome;
using testsupport::runCommand;

const std::string kInRepo = "cd '" + std::string(WARRIOR_SOURCE_DIR) + "' && ";

// The game's last level: after its end panel the game goes back to the main menu.
constexpr int kLastLevel = 6;

struct BotGame {
  Outcome run;
  std::string dir;
};

// `tag` keeps the folders of tests running side by side apart.
BotGame play(std::uint64_t seed, const std::string& tag) {
  BotGame g;
  // The process id too: other checkouts may run the same test at the same time.
  g.dir = testing::TempDir() + "/bot_" + tag + "_seed" + std::to_string(seed) + "_" + std::to_string(::getpid());
  std::filesystem::remove_all(g.dir);
  std::filesystem::create_directories(g.dir);
  g.run = runCommand(kInRepo + GAME_BOT + " --quiet --seed " + std::to_string(seed) + " --prefs " + g.dir +
                     "/prefs.sqlite --record " + g.dir + "/bot.input --digest 25");
  return g;
}

// After each level is won, the store holds the next level (the last one stays stored, there is
// no level after it) and what the level paid; the lesson is stored done from level 1 on. After
// the last one the game is back at the main menu.
void expectEveryLevelWonAndStored(const std::string& out) {
  for (int level = 1; level <= kLastLevel; ++level) {
    const std::regex line("bot: level " + std::to_string(level) +
                          " won in [0-9.]+ s of game time, [0-9]+ kills, gold -?[0-9]+, health [0-9]+%, [0-9]+ "
                          "deaths; stored: Level ([0-9]+), Gold ([0-9]+), Tutorial (\\S+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, line)) << "level " << level << " not won\n" << out;
    EXPECT_EQ(std::stoi(m[1]), std::min(level + 1, kLastLevel)) << "the next level is stored\n" << out;
    EXPECT_NE(m[3], "-") << "the lesson is stored done\n" << out;
  }
  EXPECT_NE(out.find("bot: finished the game in"), std::string::npos) << out;
  EXPECT_NE(out.find("back at the menu"), std::string::npos) << out;
}

TEST(Bot, PlaysFromTheMenuThroughTheLevelsAndItsInputReplaysToTheSameGame) {
  const BotGame g = play(1, "replay");
  ASSERT_EQ(g.run.code, 0) << g.run.out;
  std::printf("%s", g.run.out.c_str());  // the bot's run per level, for people to read
  expectEveryLevelWonAndStored(g.run.out);

  // Only the input reached the game: the headless runner, given that input alone, plays the
  // same game to the same state at every digest.
  std::smatch steps;
  ASSERT_TRUE(std::regex_search(g.run.out, steps, std::regex("\\(([0-9]+) steps\\)"))) << g.run.out;
  const long n = std::stol(steps[1]);
  const Outcome replay = runCommand(kInRepo + "(" + GAME_HEADLESS + " --level 0 --quiet --seed 1 --input " + g.dir +
                                    "/bot.input --prefs " + g.dir + "/replay.sqlite --digest 25 --seconds " +
                                    std::to_string(n * 0.02 + 0.001) + " 2>/dev/null)");
  ASSERT_EQ(replay.code, 0) << replay.out;
  const auto a = digestsOf(g.run.out), b = digestsOf(replay.out);
  ASSERT_GT(a.size(), 10u);
  EXPECT_EQ(a, b) << replay.out;
}

TEST(Bot, AnotherSeedPlaysAnotherGameAndStillWins) {
  const BotGame one = play(1, "seeds"), other = play(7, "seeds");
  ASSERT_EQ(other.run.code, 0) << other.run.out;
  expectEveryLevelWonAndStored(other.run.out);
  EXPECT_NE(digestsOf(one.run.out), digestsOf(other.run.out)) << "the seed changed nothing";
}

TEST(Bot, SaysWhatWentWrongEvenWhenQuiet) {
  // A damaged store: kept aside and a fresh one started, which the bot's report must not hide.
  const std::string dir = testing::TempDir() + "/bot_damaged_store_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  { std::ofstream(dir + "/p.sqlite") << std::string(600, '?'); }
  const Outcome r = runCommand(kInRepo + GAME_BOT + " --prefs " + dir + "/p.sqlite --seconds 0.5 --quiet");
  EXPECT_NE(r.out.find("warning: the preferences file"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("it was kept as"), std::string::npos) << r.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
