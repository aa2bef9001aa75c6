/*
 * Joins the program's name, a compile-time version and the commit.
 */
#include "app/Version.h"

namespace app {

const char* version() { return WARRIOR_VERSION; }

std::string versionLine(const std::string& program) {
  return program + " " + version() + " (commit " + buildCommit() + ")\n";
}

}  // namespace app
