/*
 * Refuses an output path that is the same file as one on a kept list. The list is filled first
 * through add and addStore; allows then tests the output against each entry with sameFile, so a
 * file added later is not guarded by an earlier check.
 */
#include "app/KeptFiles.h"

#include <sys/stat.h>

#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

// Follows symbolic links by name, even to a file that does not exist yet, then makes the
// name absolute and plain.
fs::path resolved(fs::path p) {
  std::error_code ec;
  // The limit of 40 hops ends a cycle of links, which would otherwise loop forever.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative target counts from the link's own folder: /a/link pointing to b/c gives /a/b/c.
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  fs::path out = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? p.lexically_normal() : out;
}

}  // namespace

bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  // Inodes can be compared only when both files exist; this is what catches hard links.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return resolved(a) == resolved(b);
}

void KeptFiles::addStore(const fs::path& store) {
  if (store.empty()) return;
  add(store, "the preferences store");
  for (const char* suffix : {"-wal", "-shm", "-journal", ".lock"}) {
    fs::path companion = store;
    // += adds no separator: game.db becomes game.db-wal, where /= would give game.db/-wal.
    companion += suffix;
    add(companion, std::string("the preferences store's ") + suffix + " file");
  }
}

void KeptFiles::add(const fs::path& file, std::string what) {
  if (!file.empty()) files_.push_back(KeptFile{file, std::move(what)});
}

bool KeptFiles::allows(const std::string& option, const fs::path& output, std::string& error) const {
  if (output.empty()) return true;
  for (const KeptFile& k : files_)
    if (sameFile(output, k.path)) {
      error = option + " " + output.string() + " is " + k.what + " (" + k.path.string() +
              "); it would be written over: give another file";
      return false;
    }
  return true;
}

}  // namespace app
