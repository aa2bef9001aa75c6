#pragma once
// One game at a time on a preferences file: an exclusive lock on "<file>.lock", held while the
// store is open. Two games writing one file would each overwrite the other's progress.
#include <filesystem>
#include <string>

namespace eng {

class StoreLock {
 public:
  enum class Outcome {
    Taken,          // this process holds the file
    HeldElsewhere,  // another process holds it
    Unavailable,    // the lock file cannot be made or locked (read-only folder, a folder in its place,
                    // another user's file, no locks on this file system): treated as held
  };

  StoreLock() = default;
  StoreLock(StoreLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();

  // Tries once, without waiting.
  static StoreLock take(const std::filesystem::path& store, Outcome& outcome, std::string& error);
  static std::filesystem::path fileFor(const std::filesystem::path& store);

 private:
  int fd_ = -1;
};

}  // namespace eng
