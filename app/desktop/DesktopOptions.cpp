#include "app/desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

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
         "  --seed N           seed of the random source (default 1)\n"
         "  --no-vsync         do not wait for the display between frames\n"
         "  --overlay          show the frame-time overlay from the start (F3 toggles it)\n"
         "  --help             this text\n"
         "\n"
         "In the game: F3 shows the frame time.\n";
}

namespace {

bool parseInt(const std::string& v, int& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size();
}

}  // namespace

bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
  auto value = [&](std::size_t& i, std::string& v) {
    if (i + 1 >= args.size()) {
      error = args[i] + " needs a value";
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
    } else if (a == "--phone") {
      out.phone = true;
    } else if (a == "--no-vsync") {
      out.vsync = false;
    } else if (a == "--overlay") {
      out.overlay = true;
    } else if (a == "--level") {
      if (!value(i, v)) return false;
      int n = 0;
      if (!parseInt(v, n) || n < 0) {
        error = "--level needs a build index (0 or more), not '" + v + "'";
        return false;
      }
      out.buildIndex = n;
    } else if (a == "--width" || a == "--height") {
      if (!value(i, v)) return false;
      int n = 0;
      if (!parseInt(v, n) || n < 64 || n > 16384) {
        error = a + " needs a size in pixels (64 to 16384), not '" + v + "'";
        return false;
      }
      (a == "--width" ? out.width : out.height) = n;
    } else if (a == "--after") {
      if (!value(i, v)) return false;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s) || s < 0) {
        error = "--after needs a number of seconds (0 or more), not '" + v + "'";
        return false;
      }
      out.after = s;
    } else if (a == "--seed") {
      if (!value(i, v)) return false;
      std::uint64_t n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
      out.seed = n;
    } else if (a == "--screenshot") {
      if (!value(i, out.screenshotFile)) return false;
    } else if (a == "--prefs") {
      if (!value(i, out.prefsPath)) return false;
    } else if (a == "--input") {
      if (!value(i, out.inputFile)) return false;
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
  if (!out.levelFile.empty() && out.buildIndex) {
    error = "give either a level file or --level N, not both";
    return false;
  }
  if (!out.screenshotFile.empty() && !out.after) out.after = 1.0;
  return true;
}

}  // namespace app
