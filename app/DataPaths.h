#pragma once
// Where a program finds the game's data: the levels (with their sounds and sprites), the baked
// navigation meshes and the font. Every program looks in share/warrior/ beside its own folder,
// so the same lookup serves an installed game (<prefix>/bin/../share/warrior) and the build
// tree (<build>/share/warrior, filled by the build); $WARRIOR_DATA_DIR points elsewhere.
#include <string>

namespace app {

// The environment variable that overrides the lookup.
inline constexpr const char* kDataDirVariable = "WARRIOR_DATA_DIR";

// The data folder for a program in `programFolder`, with `override` the variable's value (or
// null): the override when it is set and not empty, else the first share/warrior/ that holds a
// levels/ folder in programFolder or one of its three parents, else "" (no data found).
std::string findDataFolder(const std::string& programFolder, const char* override);

// The folder of the running program (from /proc/self/exe), or "" where it cannot be told.
std::string programFolder();

// The data folder of the running program (findDataFolder over the real environment), looked up
// once. "" when there is none: dataProblem() says where it was looked for.
const std::string& dataFolder();
std::string dataProblem();

// The folder of the level files: that of `levelFile` when it holds its own build table (a
// level folder of its own), otherwise <data>/levels.
std::string levelsFolderFor(const std::string& levelFile);

// Baked navigation meshes, the font and the compiled translations, under the data folder.
std::string navMeshFolder();
std::string localeFolder();

// Where Debian's fonts-dejavu-core puts the font, which the package links to rather than copying.
inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
// The folder to read the font from: <data>/fonts when its DejaVuSans.ttf can be read, else
// `systemFolder` when that has one (the package's links do not resolve in a root unpacked
// anywhere but /), else <data>/fonts, for the warning to name.
std::string findFontFolder(const std::string& dataFolder, const std::string& systemFolder);
std::string fontFolder();

}  // namespace app
