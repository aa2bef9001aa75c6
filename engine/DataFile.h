#pragma once
// Reading the game's data files (levels, the build table, input scripts) without trusting them:
// a size limit, regular files only, and JSON with a nesting limit whose every failure, a number
// too large for a double included, names the JSON path where it happened.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Larger than any level a person would write by many times over; a device, a pipe that never
// ends or a runaway generator is refused before it fills the memory.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;
// Objects and lists inside each other. The real levels use about 25; past this the loader's
// walk over the tree, and the library's own copies of it, would risk the stack.
inline constexpr int kMaxJsonDepth = 200;

// The whole of a regular file, at most `limit` bytes. False with `error` saying why
// ("cannot be opened", "is a folder, not a file", "is larger than ... bytes").
bool readDataFile(const std::string& file, std::string& out, std::string& error, std::size_t limit = kMaxDataFileBytes);

struct JsonError {
  std::string path;      // JSON pointer of the value being read when it failed ("/" for the top)
  std::string expected;  // what should have been there, with the line and column
};

// Parses `text`; false with `error` set on any failure of the JSON library, or when lists and
// objects nest deeper than `maxDepth`.
bool parseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth = kMaxJsonDepth);

}  // namespace eng
