/*
 * Checks how the preferences path follows from the two folder values: an absolute data folder
 * wins, otherwise the home folder is used, and with neither the path is empty.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PrefsLocation.h"

namespace eng {
namespace {

TEST(PrefsLocation, DataFolderComesFromXdgOrHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/warrior/prefs.sqlite"},
      {nullptr, "/home/u", "/home/u/.local/share/warrior/prefs.sqlite"},
      {"", "/home/u", "/home/u/.local/share/warrior/prefs.sqlite"},
      {"relative/dir", "/home/u", "/home/u/.local/share/warrior/prefs.sqlite"},  // must be absolute
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    // std::string cannot be built from a null pointer, so unset values get a text of their own.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(defaultPrefsPath(c.xdg, c.home).string(), c.expected);
  }
}

}  // namespace
}  // namespace eng
