/*
 * Turns the desktop program's arguments into a DesktopOptions and decides whether the output files
 * it names may be written. Parsing walks the arguments once through an ArgCursor, which shares the
 * caller's error string, so a failing read can leave its message there. Checks that involve more
 * than one option wait until the whole line has been read. The output check is a separate call
 * because it also needs the path of the preferences store, which parsing does not work out.
 */
#include "app/desktop/DesktopOptions.h"

#include "app/CommandLine.h"
#include "app/KeptFiles.h"

namespace app {

// The text is a string literal, so the caller must not free it. Its defaults are typed by hand:
// 1280, 720 and seed 1 repeat the initializers in DesktopOptions, and the 1 second for --after
// repeats the end of parseDesktopOptions, so change both places together.
const char* desktopUsage() {
  return "usage: game [LEVEL_FILE | --level N] [options]\n"
         "Plays the game in a window. Without a level it starts at the main menu (build index 0)\n"
         "when the build has one, otherwise at levels/sample.json.\n"
         "\n"
         "  LEVEL_FILE         a level file (JSON) to start with\n"
         "  --level N          start at build index N (0 the main menu, 1..6 the levels)\n"
         "  --width W          window width in pixels (default 1280)\n"
         "  --height H         window height in pixels (default 720)\n"
         "  --phone            phone layout: the on-screen stick and touch pad, mouse drags act as touches\n"
         "  --screenshot FILE  save a PNG of the window after --after seconds (default 1) and quit\n"
         "  --after SECONDS    with --screenshot: when to take it; alone: quit after that long\n"
         "  --prefs PATH       preferences store file (default: the user's data folder)\n"
         "  --input FILE       also play a script of timed input (see README, \"Scripted input\")\n"
         "  --record FILE      write every input that reaches the game to FILE, by step, for\n"
         "                     game-headless --input FILE (or game --input FILE) to play again\n"
         "  --digest N         print a digest of the game state every N steps and at the end\n"
         "  --hold N           at --after (default 1) stop the game and draw that frame N more times,\n"
         "                     then print their mean and spread: a steady measure of the drawing\n"
         "  (with --input, --record, --digest or --hold the game runs in whole steps of 0.02 s, as\n"
         "  headless runs do, and --after counts the game's steps rather than the wall clock)\n"
         "  --seed N           seed of the random source (default 1)\n"
         "  --no-vsync         do not wait for the display between frames\n"
         "  --overlay          show the frame-time overlay from the start (F3 toggles it)\n"
         "  --adverts KIND     none (no advert is ever offered; the default) or local (stand-ins;\n"
         "                     the default with --input, --record, --digest or --hold)\n"
         "  --virtual-pad      plug in a virtual gamepad, played by the --input script's pad commands\n"
         "  --verbose          print the developer log and events on the console too (they are\n"
         "                     always in the log file, $XDG_STATE_HOME/warrior/warrior.log)\n"
         "  --help             this text\n"
         "  --version          the game's version and the commit it was built from\n"
         "\n"
         "In the game: F3 shows the frame time.\n";
}

// Nothing resets out, so fields whose options are absent keep what the caller passed in; start
// from a fresh DesktopOptions. After false it may be partly filled and should not be used.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
  ArgCursor c(args, error);
  while (c.next()) {
    const std::string& a = c.arg();
    if (!c.first()) return false;
    bool ok = true;
    if (a == "--help" || a == "-h") {
      // Only sets the flag: the rest of the line is still parsed, and a later mistake still
      // returns false.
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--virtual-pad") {
      out.virtualPad = true;
    } else if (a == "--adverts") {
      ok = c.text(out.adverts);
      // An empty value is refused too, so after a successful parse into fresh options an empty
      // adverts means the option was absent, which standInAdverts() relies on.
      if (ok && out.adverts != "none" && out.adverts != "local") {
        error = "--adverts takes none or local, not " + out.adverts;
        ok = false;
      }
    } else if (a == "--phone") {
      out.phone = true;
    } else if (a == "--no-vsync") {
      out.vsync = false;
    } else if (a == "--overlay") {
      out.overlay = true;
    } else if (a == "--level") {
      ok = c.buildIndex(out.buildIndex);
    } else if (a == "--width" || a == "--height") {
      ok = c.whole(a == "--width" ? out.width : out.height, 64, 16384, "a size in pixels");
      // Tells a typed --width 1280 apart from the untouched default of 1280.
      out.sizeGiven = true;
    } else if (a == "--after") {
      double s = 0.0;
      ok = c.seconds(s);
      out.after = s;
    } else if (a == "--seed") {
      ok = c.seed(out.seed);
    } else if (a == "--screenshot") {
      ok = c.path(out.screenshotFile);
    } else if (a == "--prefs") {
      ok = c.path(out.prefsPath);
    } else if (a == "--input") {
      ok = c.path(out.inputFile);
    } else if (a == "--record") {
      ok = c.path(out.recordFile);
    } else if (a == "--digest") {
      // Starts at 1 because 0 in the field means no digests, and stepped() tests for more than 0.
      ok = c.whole(out.digestEvery, 1, 1000000, "a number of steps");
    } else if (a == "--hold") {
      ok = c.whole(out.holdFrames, 1, 1000000, "a number of frames");
    } else {
      // Must stay the last branch, since it takes whatever no option name matched.
      ok = c.levelFile(out.levelFile);
    }
    if (!ok) return false;
  }
  if (!checkLevelChoice(out.levelFile, out.buildIndex, error)) return false;
  // Tests whether --after was given, not its value, and runs after the loop so order does not
  // matter: --screenshot a.png alone gets 1.0, while --after 3 stays 3.0 on either side of it.
  if ((!out.screenshotFile.empty() || out.holdFrames > 0) && !out.after) out.after = 1.0;
  return true;
}

bool checkDesktopOutputs(const DesktopOptions& o, const std::filesystem::path& store, std::string& error) {
  KeptFiles kept;
  kept.addStore(store);
  kept.add(o.inputFile, "the input script");
  if (!kept.allows("--record", o.recordFile, error)) return false;
  // Added only after its own check, or the recording would be compared with itself. With --record
  // b --screenshot b, the clash is found by the next call.
  kept.add(o.recordFile, "the recording");
  return kept.allows("--screenshot", o.screenshotFile, error);
}

}  // namespace app
