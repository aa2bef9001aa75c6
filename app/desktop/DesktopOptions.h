#pragma once
// Command line of the desktop program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DesktopOptions {
  std::string levelFile;          // a level file, or empty
  std::optional<int> buildIndex;  // --level N
  std::string screenshotFile;     // --screenshot FILE
  std::optional<double> after;    // --after SECONDS: screenshot (or quit) then
  std::string prefsPath;          // --prefs PATH
  std::string inputFile;          // --input FILE: scripted input, as the headless runner plays it
  std::string recordFile;         // --record FILE: every input that reached the game, by step
  int digestEvery = 0;            // --digest N: the state's digest every N steps and at the end
  int holdFrames = 0;             // --hold N: at --after, draw that one frame N more times, timed
  bool sizeGiven = false;         // --width or --height was given (else the last window's size)
  int width = 1280;               // --width
  int height = 720;               // --height
  bool phone = false;             // --phone: touch layout, mouse drags are touches
  bool vsync = true;              // --no-vsync
  bool overlay = false;           // --overlay: the frame-time overlay from the start
  std::uint64_t seed = 1;         // --seed N
  bool virtualPad = false;        // --virtual-pad: a virtual gamepad that the script's pad commands play
  bool verbose = false;           // --verbose: the whole developer log on the console too
  std::string adverts;            // --adverts none|local; unset: see standInAdverts()
  bool help = false;
  bool version = false;  // --version

  // Played, recorded, compared or held games run in whole steps, as headless runs do, whatever
  // the frame rate, so the same input gives the same game and a held frame is the same moment.
  // The local stand-in adverts, or none at all (every load fails). A player's game has none; a
  // stepped run has the stand-ins the headless runner has, so both play the same game.
  bool standInAdverts() const { return adverts == "local" || (adverts.empty() && stepped()); }

  bool stepped() const { return !inputFile.empty() || !recordFile.empty() || digestEvery > 0 || holdFrames > 0; }
};

// Fills `out` from argv (without the program name); on a bad command line returns false with
// `error` set.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
const char* desktopUsage();
// False with `error` set when the recording or the picture would be written over the store at
// `store` (or a file beside it), the input script or each other.
bool checkDesktopOutputs(const DesktopOptions& o, const std::filesystem::path& store, std::string& error);

}  // namespace app
