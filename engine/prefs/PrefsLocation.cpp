/*
 * Builds the store's path from the environment; a relative or empty variable counts as unset,
 * since a relative one would make the location depend on the working directory.
 */
#include "engine/prefs/PrefsLocation.h"

#include <cstdlib>

namespace eng {

std::filesystem::path defaultPrefsPath(const char* xdgDataHome, const char* home) {
  std::filesystem::path data;
  if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) data = xdgDataHome;
  else if (home && std::filesystem::path(home).is_absolute()) data = std::filesystem::path(home) / ".local" / "share";
  else return {};
  return data / "warrior" / "prefs.sqlite";
}

std::filesystem::path defaultPrefsPath() { return defaultPrefsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

}  // namespace eng
