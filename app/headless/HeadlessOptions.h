#pragma once
// Command line of the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct HeadlessOptions {
  std::string levelFile;          // a level file, or empty with buildIndex set
  std::optional<int> buildIndex;  // --level N
  double seconds = 10.0;          // --seconds S of game time
  std::uint64_t seed = 1;         // --seed N
  std::string inputFile;          // --input FILE
  std::string prefsPath;          // --prefs PATH
  bool quiet = false;             // --quiet: events only, no developer log
  int digestEvery = 0;            // --digest N: the state's digest every N steps and at the end
  std::string bakeFolder;         // --bake-navmesh DIR: write every level's navigation mesh there
  int killAtStoreWrite = 0;       // --kill-at-store-write N: die at the N-th store write (tests)
  bool help = false;
  bool version = false;  // --version
};

// Fills `out` from argv; on a bad command line returns false with `error` set.
bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
const char* headlessUsage();

}  // namespace app
