#pragma once
// Where the level files are: ./levels when run from the repository, else the source tree the
// program was built from.
#include <string>

namespace app {

std::string levelsFolder();

}  // namespace app
