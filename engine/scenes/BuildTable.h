#pragma once
// Which level file each build index loads: 0 the main menu, 1.. the levels.
//
// levels/build.json:  { "scenes": ["menu.json", "level1.json", ...] }
// File names are relative to the table's own folder.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

class BuildTable {
 public:
  BuildTable() = default;
  explicit BuildTable(std::vector<std::string> files) : files_(std::move(files)) {}

  // On a missing or malformed file returns false with `error` set and leaves `out` as it was.
  static bool read(const std::string& file, BuildTable& out, std::string& error);
  // The same from the table's text; `file` names it in errors and gives the folder of its levels.
  static bool parse(std::string_view text, const std::string& file, BuildTable& out, std::string& error);
  // What a front end starts with: the table, or an empty one with the reason warned about.
  static BuildTable readOrWarn(const std::string& file, Log& log);

  int size() const { return int(files_.size()); }
  bool contains(int buildIndex) const { return buildIndex >= 0 && buildIndex < size(); }
  // The level file of a build index; empty outside the table.
  const std::string& file(int buildIndex) const;
  // The build index of a level file (compared as paths on disk), or -1.
  int indexOf(const std::string& levelFile) const;

 private:
  std::vector<std::string> files_;
};

}  // namespace eng
