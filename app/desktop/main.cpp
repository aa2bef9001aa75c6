// game: the desktop program.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Version.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"
#include "engine/prefs/PrefsLocation.h"

// Exits with 2 when the options or outputs are rejected, 0 after printing the version or help, and
// otherwise with runDesktop's result.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::DesktopOptions options;
  std::string error;
  if (!app::parseDesktopOptions(args, options, error)) {
    std::fprintf(stderr, "game: %s\n\n%s", error.c_str(), app::desktopUsage());
    return 2;
  }
  // Version and help return before the preferences path is worked out or the outputs are checked.
  if (options.version) {
    std::fputs(app::versionLine("warrior").c_str(), stdout);
    return 0;
  }
  if (options.help) {
    std::fputs(app::desktopUsage(), stdout);
    return 0;
  }
  // An explicit path wins over the default; the result serves only the check below.
  const std::filesystem::path store =
      options.prefsPath.empty() ? eng::defaultPrefsPath() : std::filesystem::path(options.prefsPath);
  if (!app::checkDesktopOutputs(options, store, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  return app::runDesktop(options);
}
