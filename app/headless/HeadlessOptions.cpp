/*
 * Turns the runner's arguments into a HeadlessOptions and checks that they make sense together.
 * The parser walks the arguments once through an ArgCursor, then applies the rules between
 * options: a bake takes no level, and another run needs one unless it only prints help or the
 * version. Options not given keep the values already in the struct, and after a failure the struct
 * may be partly filled.
 */
#include "app/headless/HeadlessOptions.h"

#include "app/CommandLine.h"

namespace app {

const char* headlessUsage() {
  return "usage: game-headless [LEVEL_FILE | --level N] [options]\n"
         "       game-headless --bake-navmesh DIR\n"
         "Runs a level without a window for a number of seconds of game time, as fast as the\n"
         "machine allows, and prints the event log (scene loads, kills, gold, panels, deaths).\n"
         "\n"
         "  LEVEL_FILE      a level file (JSON) to run\n"
         "  --level N       run build index N (0 the main menu, 1..6 the levels)\n"
         "  --seconds S     seconds of game time to run (default 10)\n"
         "  --seed N        seed of the random source (default 1)\n"
         "  --input FILE    scripted input (see README, \"Scripted input\")\n"
         "  --prefs PATH    preferences store file (default: the user's data folder)\n"
         "  --quiet         print events only, not the developer log\n"
         "  --digest N      print a digest of the game state every N steps and at the end\n"
         "                  (compare two runs with scripts/compare-digests)\n"
         "  --kill-at-store-write N\n"
         "                  for reliability tests: the run kills itself (SIGKILL) just before\n"
         "                  its N-th write reaches the store, as a crash would; a run that\n"
         "                  gets to its end prints how many writes it made\n"
         "  --bake-navmesh DIR\n"
         "                  build the navigation mesh of every level of levels/build.json and\n"
         "                  write it to DIR, for the runners to load in place of the build\n"
         "  --help          this text\n"
         "  --version       the game's version and the commit it was built from\n";
}

bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error) {
  ArgCursor c(args, error);
  while (c.next()) {
    const std::string& a = c.arg();
    if (!c.first()) return false;
    bool ok = true;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--quiet") {
      out.quiet = true;
    } else if (a == "--level") {
      // The optional keeps `--level 0`, the main menu, apart from no --level at all.
      ok = c.buildIndex(out.buildIndex);
    } else if (a == "--seconds") {
      ok = c.seconds(out.seconds);
    } else if (a == "--seed") {
      ok = c.seed(out.seed);
    } else if (a == "--input") {
      ok = c.path(out.inputFile);
    } else if (a == "--digest") {
      ok = c.whole(out.digestEvery, 1, 1000000, "a number of steps");
    } else if (a == "--kill-at-store-write") {
      // Counting starts at 1, because the default 0 means that no write probe is set; N = 1 ends
      // the run before its first write.
      ok = c.whole(out.killAtStoreWrite, 1, 1000000000, "a number of store writes");
    } else if (a == "--prefs") {
      ok = c.path(out.prefsPath);
    } else if (a == "--bake-navmesh") {
      ok = c.path(out.bakeFolder);
    } else {
      // This branch takes whatever matched no option name, so a new option has to be tested above
      // it.
      ok = c.levelFile(out.levelFile);
    }
    if (!ok) return false;
  }
  // Tested ahead of the missing-level rule, which would otherwise refuse a bake for having no
  // level. `--bake-navmesh out` passes; with `--level 0` added it fails, since the test is whether
  // an index was given, not its value.
  if (!out.bakeFolder.empty()) {
    if (out.levelFile.empty() && !out.buildIndex) return true;
    error = "--bake-navmesh bakes every level; give no level with it";
    return false;
  }
  // Help and version are answered before a level is looked for, so `--help` alone passes.
  if (!out.help && !out.version && out.levelFile.empty() && !out.buildIndex) {
    error = "give a level file or --level N";
    return false;
  }
  return checkLevelChoice(out.levelFile, out.buildIndex, error);
}

}  // namespace app
