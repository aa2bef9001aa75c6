#include "app/headless/HeadlessOptions.h"

#include <charconv>
#include <cmath>

namespace app {

const char* headlessUsage() {
  return "usage: game-headless [LEVEL_FILE | --level N] [options]\n"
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
         "  --help          this text\n";
}

bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error) {
  auto value = [&](std::size_t& i, const std::string& name, std::string& v) {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    v = args[++i];
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--quiet") {
      out.quiet = true;
    } else if (a == "--level") {
      if (!value(i, a, v)) return false;
      int n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size() || n < 0) {
        error = "--level needs a build index (0 or more), not '" + v + "'";
        return false;
      }
      out.buildIndex = n;
    } else if (a == "--seconds") {
      if (!value(i, a, v)) return false;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      if (end != v.c_str() + v.size() || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a number of seconds (0 or more), not '" + v + "'";
        return false;
      }
      out.seconds = s;
    } else if (a == "--seed") {
      if (!value(i, a, v)) return false;
      std::uint64_t n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
      out.seed = n;
    } else if (a == "--input") {
      if (!value(i, a, out.inputFile)) return false;
    } else if (a == "--prefs") {
      if (!value(i, a, out.prefsPath)) return false;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option '" + a + "'";
      return false;
    } else if (out.levelFile.empty()) {
      out.levelFile = a;
    } else {
      error = "only one level file may be given ('" + out.levelFile + "' and '" + a + "')";
      return false;
    }
  }
  if (!out.help && out.levelFile.empty() && !out.buildIndex) {
    error = "give a level file or --level N";
    return false;
  }
  if (!out.levelFile.empty() && out.buildIndex) {
    error = "give either a level file or --level N, not both";
    return false;
  }
  return true;
}

}  // namespace app
