#pragma once
// The files a run must never write over: the preferences store with the files SQLite and the
// store's lock keep beside it, and the input script being played. A recording, a picture or a
// baked mesh aimed at one of them (by the same name, a symbolic link or a hard link) would
// destroy a player's saved game or the script it plays, so it is refused before anything runs.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct KeptFile {
  std::filesystem::path path;
  std::string what;  // "the preferences store", "the input script", ...
};

class KeptFiles {
 public:
  // The store and its companions: "-wal", "-shm", "-journal" and ".lock".
  void addStore(const std::filesystem::path& store);
  void add(const std::filesystem::path& file, std::string what);

  // False with `error` set when `output` (given by `option`) is one of the kept files.
  bool allows(const std::string& option, const std::filesystem::path& output, std::string& error) const;

 private:
  std::vector<KeptFile> files_;
};

// The same file: one inode (through any links), or one name once symbolic links are followed
// (for files not made yet).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace app
