// game-bot: plays the whole game headless, from the main menu of a fresh store through every
// level to the last panel and back to the menu, with the input a player gives, and prints how
// each level went. Its input can be recorded (--record) and played again by game-headless.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataPaths.h"
#include "app/InputRecorder.h"
#include "app/KeptFiles.h"
#include "app/Setup.h"
#include "app/StateDigest.h"
#include "app/Version.h"
#include "app/bot/Bot.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"

namespace {

struct BotOptions {
  std::uint64_t seed = 1;
  std::string prefsPath;
  std::string recordFile;
  int digestEvery = 0;
  double seconds = 1500.0;  // of game time at most
  int lastLevel = 6;        // --last-level N: done once level N is won
  bool quiet = false;
  bool help = false;
  bool version = false;
};

const char* usage() {
  return "usage: game-bot --prefs PATH [options]\n"
         "Plays the whole game headless from the main menu, with a player's input only, and prints\n"
         "each level's game time, kills, gold and health left, and the stored progress after it.\n"
         "\n"
         "  --prefs PATH    preferences store file (a fresh one plays a fresh install)\n"
         "  --seed N        seed of the random source (default 1)\n"
         "  --record FILE   write the bot's input, by step, for game-headless --level 0 --input FILE\n"
         "  --digest N      print a digest of the game state every N steps and at the end\n"
         "  --seconds S     give up after S seconds of game time (default 1500)\n"
         "  --last-level N  stop once level N is won and the next scene has started (default 6:\n"
         "                  the whole game, back to the menu)\n"
         "  --quiet         print the bot's report only, not the event log\n"
         "  --help          this text\n"
         "  --version       the game's version and the commit it was built from\n"
         "Exit code 0 when the bot is back at the menu after the last level, 1 when it is not.\n";
}

bool parse(const std::vector<std::string>& args, BotOptions& o, std::string& error) {
  app::ArgCursor c(args, error);
  while (c.next()) {
    const std::string& a = c.arg();
    if (!c.first()) return false;
    bool ok = true;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--quiet") o.quiet = true;
    else if (a == "--seed") ok = c.seed(o.seed);
    else if (a == "--prefs") ok = c.path(o.prefsPath);
    else if (a == "--record") ok = c.path(o.recordFile);
    else if (a == "--digest") ok = c.whole(o.digestEvery, 1, 1000000, "a number of steps");
    else if (a == "--seconds") ok = c.seconds(o.seconds);
    else if (a == "--last-level") ok = c.whole(o.lastLevel, 1, 6, "a level (1 to 6)");
    else {
      error = "unknown option '" + a + "'";
      return false;
    }
    if (!ok) return false;
  }
  if (!o.help && !o.version && o.prefsPath.empty()) {
    error = "give --prefs PATH (the bot's own store, never the player's)";
    return false;
  }
  app::KeptFiles kept;
  kept.addStore(o.prefsPath);
  return kept.allows("--record", o.recordFile, error);
}

}  // namespace

int main(int argc, char** argv) {
  BotOptions opt;
  std::string error;
  if (!parse(std::vector<std::string>(argv + 1, argv + argc), opt, error)) {
    std::fprintf(stderr, "game-bot: %s\n\n%s", error.c_str(), usage());
    return 2;
  }
  if (opt.version) {
    std::fputs(app::versionLine("warrior-bot").c_str(), stdout);
    return 0;
  }
  if (opt.help) {
    std::fputs(usage(), stdout);
    return 0;
  }

  eng::Engine engine;
  engine.setSeed(opt.seed);
  engine.log().setEcho([&](const eng::LogEntry& e) {
    if (!opt.quiet && e.level == eng::LogLevel::Event)
      std::printf("[%9.3f] %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
  });
  eng::Prefs prefs = eng::Prefs::open(opt.prefsPath);
  prefs.reportTo(&engine.log());
  engine.setService<eng::Prefs>(&prefs);
  app::registerAll(engine);
  app::useBakedNavMeshes(engine);
  const std::string levels = app::levelsFolderFor("");
  if (levels.empty()) {
    std::fprintf(stderr, "game-bot: %s\n", app::dataProblem().c_str());
    return 1;
  }
  app::HeadlessServices services(engine, levels);
  app::HeadlessInput input(engine, &services.ads);

  // The bot's commands go through a script player, as a recorded game's would.
  eng::input::ScriptPlayer player(eng::input::InputScript{"bot", {}});
  player.setLog(&engine.log());
  app::InputRecorder recorder;
  if (!opt.recordFile.empty()) {
    if (!recorder.open(opt.recordFile,
                       "played by game-bot --seed " + std::to_string(opt.seed) +
                           "; play it again with\ngame-headless --level 0 --seed " + std::to_string(opt.seed) +
                           " --input " + opt.recordFile,
                       error)) {
      std::fprintf(stderr, "game-bot: %s\n", error.c_str());
      return 2;
    }
    auto record = [&recorder](const eng::input::ScriptCommand& c) { recorder.record(c); };
    input.input.setRecorder(record);
    input.frontEnd.setRecorder(record);
  }
  player.setUiHandler([&](const eng::input::ScriptCommand& c) { input.frontEnd.handle(c, "bot"); });

  if (!services.scenes.load(0)) return 1;
  app::Bot bot(engine);
  app::DigestPrinter digest(opt.digestEvery);
  const float step = engine.clock().fixedStep;
  const long most = std::lround(opt.seconds / step);
  long steps = 0;
  std::size_t reported = 0;
  int shownIndex = -1;
  int sinceChange = 0;
  for (; steps < most && !engine.quitRequested(); ++steps) {
    recorder.setStep(steps);
    for (eng::input::ScriptCommand& c : bot.think(steps)) {
      c.step = steps;
      player.add(std::move(c));
    }
    input.input.beginTick();
    player.apply(engine.clock().realTime, steps, input.input);
    input.frontEnd.beforeTick();
    input.input.endEvents(step);
    engine.tick(step);
    digest.afterStep(steps + 1, engine, &prefs);
    recorder.flush();
    // Each level's run, with what the store holds once the next scene has started (its
    // loader stores the level reached as it is made).
    const int index = engine.scene() ? engine.scene()->buildIndex() : -1;
    if (index != shownIndex) {
      shownIndex = index;
      sinceChange = 0;
    }
    if (++sinceChange == 2)
      for (; reported < bot.levels().size() && bot.levels()[reported].seconds > 0.0 &&
             bot.levels()[reported].buildIndex != index;
           ++reported) {
        const app::LevelRun& r = bot.levels()[reported];
        std::printf(
            "bot: level %d won in %.2f s of game time, %d kills, gold %d, health %.0f%%, %d deaths; "
            "stored: Level %d, Gold %d, Tutorial %s\n",
            r.buildIndex, r.seconds, r.kills, r.gold, r.health * 100.0f, r.deaths, prefs.getInt(keys::Level, 0),
            prefs.getInt(keys::Gold, 0), prefs.getString(keys::Tutorial, "-").c_str());
      }
    const bool lastWon = reported > 0 && bot.levels()[reported - 1].buildIndex >= opt.lastLevel;
    if ((bot.finished() && reported >= bot.levels().size()) || (opt.lastLevel < 6 && lastWon)) {
      ++steps;
      break;
    }
  }
  digest.atEnd(steps, engine, &prefs);
  if (recorder.isOpen()) {
    recorder.comment(std::to_string(steps) + " steps");
    if (!recorder.close(error)) {
      std::fprintf(stderr, "game-bot: %s\n", error.c_str());
      return 1;
    }
  }
  if (opt.lastLevel < 6 && reported > 0 && bot.levels()[reported - 1].buildIndex >= opt.lastLevel) {
    std::printf("bot: won levels 1 to %d in %.2f s of game time (%ld steps)\n", opt.lastLevel, steps * double(step),
                steps);
    return 0;
  }
  if (!bot.finished()) {
    std::printf("bot: did not finish in %.2f s of game time (scene %d, %d deaths there); last: %s\n",
                steps * double(step), engine.scene() ? engine.scene()->buildIndex() : -1, bot.deathsHere(),
                bot.doing().c_str());
    return 1;
  }
  std::printf("bot: finished the game in %.2f s of game time (%ld steps), back at the menu\n", steps * double(step),
              steps);
  return 0;
}
