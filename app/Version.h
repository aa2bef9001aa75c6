#pragma once
// The game's version and the commit it was built from, for --version.
#include <string>

namespace app {

// The project's version (CMake's project version).
const char* version();
// The source's commit (git describe), or "unknown" when built outside a git checkout.
const char* buildCommit();
// "<program> <version> (commit <commit>)\n".
std::string versionLine(const std::string& program);

}  // namespace app
