/*
 * Picks the first levels folder that exists; file-system errors count as absent, and "levels" is
 * returned if none does.
 */
#include "app/desktop/LevelPaths.h"

#include <filesystem>

namespace app {

std::string levelsFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory("levels", ec)) return "levels";
#ifdef WARRIOR_LEVELS_DIR
  if (std::filesystem::is_directory(WARRIOR_LEVELS_DIR, ec)) return WARRIOR_LEVELS_DIR;
#endif
  return "levels";
}

}  // namespace app
