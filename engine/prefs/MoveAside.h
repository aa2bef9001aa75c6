#pragma once
// Keeping a damaged file out of the way without losing it.
#include <filesystem>
#include <string>

namespace eng {

// Renames `file` to "<file>.corrupt" (or "<file>.corrupt-2", "-3", ... when taken; an existing
// file is never replaced), together with SQLite's companion files "<file>-wal", "-shm" and
// "-journal", which follow under the new name. Returns the new name, or empty with `error` set.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace eng
