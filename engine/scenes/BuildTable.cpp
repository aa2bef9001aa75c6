/*
 * Maps between build indices, which are positions in a JSON list, and level file paths. read loads
 * the text and passes it to parse, which checks the list and resolves its names; file and indexOf
 * then look up in either direction. readOrWarn turns a failure into a warning and an empty table.
 */
#include "engine/scenes/BuildTable.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/DataFile.h"
#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

bool BuildTable::read(const std::string& file, BuildTable& out, std::string& error) {
  std::string text, why;
  if (!readDataFile(file, text, why)) {
    error = file + ": the build table " + why;
    return false;
  }
  return parse(text, file, out, error);
}

bool BuildTable::parse(std::string_view text, const std::string& file, BuildTable& out, std::string& error) {
  nlohmann::json doc;
  JsonError bad;
  if (!parseJson(text, doc, bad)) {
    error = file + ": the build table is not valid JSON (at " + bad.path + ": expected " + bad.expected + ")";
    return false;
  }
  const auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
    error = file + ": at /scenes: expected a list of level file names";
    return false;
  }
  const fs::path base = fs::path(file).parent_path();
  // Collected apart from the table, so a bad entry part-way leaves out unchanged.
  std::vector<std::string> files;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const auto& name = (*scenes)[i];
    if (!name.is_string() || name.get<std::string>().empty()) {
      error = file + ": at /scenes/" + std::to_string(i) + ": expected a level file name";
      return false;
    }
    // Names are relative to the table's own folder: "../levels/a.json" in "data/build.json"
    // becomes "levels/a.json".
    files.push_back((base / name.get<std::string>()).lexically_normal().string());
  }
  out.files_ = std::move(files);
  return true;
}

const std::string& BuildTable::file(int buildIndex) const {
  // Gives a rejected index something that outlives the call to refer to.
  static const std::string none;
  return contains(buildIndex) ? files_[std::size_t(buildIndex)] : none;
}

// Both sides are made canonical so different spellings of one path match. A path that fails to
// resolve matches nothing, and a file listed twice gives its lowest index.
int BuildTable::indexOf(const std::string& levelFile) const {
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(levelFile, ec);
  for (int i = 0; i < size(); ++i) {
    std::error_code ec2;
    if (fs::weakly_canonical(files_[std::size_t(i)], ec2) == wanted && !ec && !ec2) return i;
  }
  return -1;
}

BuildTable BuildTable::readOrWarn(const std::string& file, Log& log) {
  BuildTable table;
  std::string error;
  if (!read(file, table, error)) log.warn(error + "; no scene can be loaded by build index");
  return table;
}

}  // namespace eng
