#pragma once
// The game's log file: every developer line and event of a run, for a player to send with a
// bug report. One file a run in the user's state folder ($XDG_STATE_HOME/warrior, by default
// ~/.local/state/warrior): warrior.log is the newest, warrior.1.log the run before, and so on;
// the oldest kept is dropped when a run starts. A run writes at most a set number of bytes,
// then one line saying the rest was left out, so a looping warning cannot fill the disk.
#include <cstddef>
#include <cstdio>
#include <string>

namespace app {

// The folder the log goes in: $XDG_STATE_HOME/warrior, else $HOME/.local/state/warrior, else "".
std::string logFolder();

class LogFile {
 public:
  static constexpr int kRunsKept = 5;
  static constexpr std::size_t kMostBytes = 1024 * 1024;

  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Moves the earlier runs' files along (dropping the oldest) and starts warrior.log in `folder`,
  // making the folder if need be. False with `error` set when it cannot be written.
  bool open(const std::string& folder, std::string& error, std::size_t mostBytes = kMostBytes,
            int runsKept = kRunsKept);
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // One line (a newline is added), written through at once so a crash keeps it.
  void write(const std::string& line);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::size_t written_ = 0;
  std::size_t mostBytes_ = kMostBytes;
  bool cut_ = false;
};

}  // namespace app
