/*
 * Finds the data folder once per run and derives the levels, navmesh, font and locale folders from
 * it. The search starts at the running program's folder and climbs; an empty string stands for
 * "not found" and is passed on by the derived paths.
 */
#include "app/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kParentsLookedAt = 3;

std::string under(const std::string& data, const char* folder) {
  // Empty stays empty; joining would give a relative path such as "fonts", read from the current
  // directory.
  return data.empty() ? std::string() : (fs::path(data) / folder).string();
}

}  // namespace

std::string findDataFolder(const std::string& programFolder, const char* override) {
  // Returned as given, without checking that it holds levels/.
  if (override && *override) return override;
  if (programFolder.empty()) return {};
  std::error_code ec;
  fs::path at = fs::path(programFolder);
  // The bound is inclusive, so four folders are tried. For /opt/game/bin they are /opt/game/bin,
  // /opt/game, /opt and /.
  for (int up = 0; up <= kParentsLookedAt; ++up) {
    const fs::path candidate = at / "share" / "warrior";
    if (fs::is_directory(candidate / "levels", ec)) return candidate.lexically_normal().string();
    // The root is its own parent, so the climb stops there.
    if (!at.has_parent_path() || at.parent_path() == at) break;
    at = at.parent_path();
  }
  return {};
}

std::string programFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

const std::string& dataFolder() {
  // The environment is read on the first call only; changing the variable later has no effect.
  static const std::string folder = findDataFolder(programFolder(), std::getenv(kDataDirVariable));
  return folder;
}

std::string dataProblem() {
  const std::string program = programFolder();
  return "no game data: looked for share/warrior/levels beside " + (program.empty() ? "the program" : program) +
         " and its parents; set " + kDataDirVariable + " to the folder that holds levels/";
}

std::string levelsFolderFor(const std::string& levelFile) {
  std::error_code ec;
  const fs::path folder = fs::path(levelFile).parent_path();
  // A bare file name has an empty parent, so build.json is looked for in the current directory,
  // which is returned as ".".
  if (!levelFile.empty() && fs::exists(folder / "build.json", ec)) return folder.empty() ? "." : folder.string();
  return under(dataFolder(), "levels");
}

std::string navMeshFolder() { return under(dataFolder(), "navmesh"); }
std::string findFontFolder(const std::string& data, const std::string& systemFolder) {
  const std::string own = under(data, "fonts");
  const auto readable = [](const std::string& folder) {
    // Opening the file follows links, so a dangling link counts as unreadable.
    return !folder.empty() && std::ifstream(folder + "/DejaVuSans.ttf", std::ios::binary).good();
  };
  if (readable(own) || !readable(systemFolder)) return own;
  return systemFolder;
}

std::string fontFolder() { return findFontFolder(dataFolder(), kSystemFontFolder); }
std::string localeFolder() { return under(dataFolder(), "locale"); }

}  // namespace app
