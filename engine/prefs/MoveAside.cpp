#include "engine/prefs/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {
namespace {

// Anything at `p`, a dangling link included.
bool occupied(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// Renames unless `to` exists; errno is EEXIST when it does.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // The file system cannot refuse atomically (or, in the browser, the C library has no such
  // call: one game alone there); check first.
  if (occupied(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
  constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
  for (int n = 1; n < 1000; ++n) {
    const auto target = withSuffix(file, n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n));
    // A name whose companions are taken would mix this file's log with an older one's.
    bool taken = false;
    for (const char* c : kCompanions) taken = taken || occupied(withSuffix(target, c));
    if (taken) continue;
    if (!renameNoReplace(file, target)) {
      if (errno == EEXIST) continue;
      error = std::strerror(errno);
      return {};
    }
    for (const char* c : kCompanions) {
      const auto from = withSuffix(file, c);
      if (occupied(from) && !renameNoReplace(from, withSuffix(target, c))) {
        error = "kept as " + target.string() + " but its companion " + from.string() +
                " could not follow: " + std::strerror(errno);
        return {};
      }
    }
    return target;
  }
  error = "too many earlier copies already kept aside";
  return {};
}

}  // namespace eng
