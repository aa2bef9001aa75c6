#pragma once
// Where the game keeps its saved data when the runner is given no path.
#include <filesystem>

namespace eng {

// <data>/warrior/prefs.sqlite, where <data> is `xdgDataHome` when it is an absolute path, else
// `home`/.local/share. Empty when neither is usable. Either argument may be null.
std::filesystem::path defaultPrefsPath(const char* xdgDataHome, const char* home);
// The same, from this process's XDG_DATA_HOME and HOME.
std::filesystem::path defaultPrefsPath();

}  // namespace eng
