// game-bot: plays the whole game headless, from the main menu of a fresh store through every
// level to the last panel and back to the menu, with the input a player gives, and prints how
// each level went. Its input can be recorded (--record) and played again by game-headless.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BodyOverlap.h"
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
         "  --quiet         print the bot's report only, not the event log (warnings and errors\n"
         "                  are printed on standard error either way)\n"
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

// Records the bot's input, by step, for game-headless to play again; false with `error` when
// the file cannot be written.
bool startRecording(const BotOptions& opt, app::InputRecorder& recorder, app::HeadlessInput& input,
                    std::string& error) {
  if (!recorder.open(opt.recordFile,
                     "played by game-bot --seed " + std::to_string(opt.seed) +
                         "; play it again with\ngame-headless --level 0 --seed " + std::to_string(opt.seed) +
                         " --input " + opt.recordFile,
                     error))
    return false;
  auto record = [&recorder](const eng::input::ScriptCommand& c) { recorder.record(c); };
  input.input.setRecorder(record);
  input.frontEnd.setRecorder(record);
  return true;
}

// Tells each level's run once the next scene has started, with what the store then holds (its
// loader stores the level reached as it is made).
class LevelReport {
 public:
  void afterStep(const eng::Engine& engine, const app::Bot& bot, const eng::Prefs& prefs) {
    const int index = engine.scene() ? engine.scene()->buildIndex() : -1;
    if (index != shownIndex_) {
      shownIndex_ = index;
      sinceChange_ = 0;
    }
    if (++sinceChange_ != 2) return;
    for (; reported_ < bot.levels().size() && bot.levels()[reported_].seconds > 0.0 &&
           bot.levels()[reported_].buildIndex != index;
         ++reported_) {
      const app::LevelRun& r = bot.levels()[reported_];
      std::printf(
          "bot: level %d won in %.2f s of game time, %d kills, gold %d, health %.0f%%, %d deaths; "
          "stored: Level %d, Gold %d, Tutorial %s\n",
          r.buildIndex, r.seconds, r.kills, r.gold, r.health * 100.0f, r.deaths, prefs.getInt(keys::Level, 0),
          prefs.getInt(keys::Gold, 0), prefs.getString(keys::Tutorial, "-").c_str());
    }
  }
  bool allTold(const app::Bot& bot) const { return reported_ >= bot.levels().size(); }
  // The build index of the last level told, or 0.
  int lastTold(const app::Bot& bot) const { return reported_ > 0 ? bot.levels()[reported_ - 1].buildIndex : 0; }

 private:
  std::size_t reported_ = 0;
  int shownIndex_ = -1;
  int sinceChange_ = 0;
};

// The deepest the player's body and a living soldier's overlapped over the game, and where.
class DeepestOverlap {
 public:
  void afterStep(eng::Engine& engine) {
    eng::Scene* scene = engine.scene();
    if (!scene || scene->buildIndex() <= 0) return;
    if (const app::Overlap o = app::bodyOverlap(*scene); o.depth > deepest_.depth) {
      deepest_ = o;
      level_ = scene->buildIndex();
      at_ = engine.clock().time;
    }
  }
  void tell() const {
    if (level_ > 0)
      std::printf(
          "bot: the player's and a soldier's bodies overlapped by %.3f at most (below 0: they never touched; "
          "%s, level %d, %.2f s)\n",
          deepest_.depth, deepest_.soldier.c_str(), level_, at_);
  }

 private:
  app::Overlap deepest_;
  int level_ = -1;
  double at_ = 0.0;
};

// Everything one run of the bot drives, step by step.
struct BotRun {
  BotRun(eng::Engine& e, eng::Prefs& p, app::HeadlessInput& in, eng::input::ScriptPlayer& pl, app::InputRecorder& r)
      : engine(e), prefs(p), input(in), player(pl), recorder(r) {}

  eng::Engine& engine;
  eng::Prefs& prefs;
  app::HeadlessInput& input;
  eng::input::ScriptPlayer& player;
  app::InputRecorder& recorder;
  app::Bot bot{engine};
  LevelReport report;
  DeepestOverlap overlap;

  // Plays until the game is over, the last level asked for is won or the time is up; the
  // steps played.
  long play(const BotOptions& opt, app::DigestPrinter& digest) {
    const float step = engine.clock().fixedStep;
    const long most = std::lround(opt.seconds / step);
    long steps = 0;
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
      report.afterStep(engine, bot, prefs);
      overlap.afterStep(engine);
      if ((bot.finished() && report.allTold(bot)) || (opt.lastLevel < 6 && report.lastTold(bot) >= opt.lastLevel))
        return steps + 1;
    }
    return steps;
  }

  // The last line and the exit code.
  int verdict(const BotOptions& opt, long steps) const {
    const double seconds = steps * double(engine.clock().fixedStep);
    if (opt.lastLevel < 6 && report.lastTold(bot) >= opt.lastLevel) {
      std::printf("bot: won levels 1 to %d in %.2f s of game time (%ld steps)\n", opt.lastLevel, seconds, steps);
      return 0;
    }
    if (!bot.finished()) {
      std::printf("bot: did not finish in %.2f s of game time (scene %d, %d deaths there); last: %s\n", seconds,
                  engine.scene() ? engine.scene()->buildIndex() : -1, bot.deathsHere(), bot.doing().c_str());
      return 1;
    }
    std::printf("bot: finished the game in %.2f s of game time (%ld steps), back at the menu\n", seconds, steps);
    return 0;
  }
};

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
    // Warnings and errors always: a store kept aside or a level that would not load explains
    // a run that went wrong, quiet or not.
    if (e.level == eng::LogLevel::Warning || e.level == eng::LogLevel::Error) {
      std::fflush(stdout);  // whole lines of both, where they share one file
      std::fprintf(stderr, "[%9.3f] %s: %s\n", e.time, std::string(eng::toString(e.level)).c_str(), e.text.c_str());
    }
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
  eng::input::ScriptPlayer player(eng::input::InputScript{"bot", {}, {}});
  player.setLog(&engine.log());
  app::InputRecorder recorder;
  if (!opt.recordFile.empty() && !startRecording(opt, recorder, input, error)) {
    std::fprintf(stderr, "game-bot: %s\n", error.c_str());
    return 2;
  }
  player.setUiHandler([&](const eng::input::ScriptCommand& c) { input.frontEnd.handle(c, "bot"); });

  if (!services.scenes.load(0)) return 1;
  BotRun run(engine, prefs, input, player, recorder);
  app::DigestPrinter digest(opt.digestEvery);
  const long steps = run.play(opt, digest);
  digest.atEnd(steps, engine, &prefs);
  run.overlap.tell();
  if (recorder.isOpen()) {
    recorder.comment(std::to_string(steps) + " steps");
    if (!recorder.close(error)) {
      std::fprintf(stderr, "game-bot: %s\n", error.c_str());
      return 1;
    }
  }
  return run.verdict(opt, steps);
}
