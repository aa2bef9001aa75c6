/*
 * Keeps one log file a run, older runs numbered by age, and caps what a run writes. open shifts
 * the old files along and starts a fresh one; write then appends lines until the limit, where cut_
 * is set and the rest is dropped. Until open has succeeded, write does nothing.
 */
#include "app/LogFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path runFile(const fs::path& folder, int age) {
  return folder / (age == 0 ? std::string("warrior.log") : "warrior." + std::to_string(age) + ".log");
}

}  // namespace

std::string logFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative value is to be ignored, as if unset.
  if (state && *state == '/') return (fs::path(state) / "warrior").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "state" / "warrior").string();
  return {};
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

bool LogFile::open(const std::string& folder, std::string& error, std::size_t mostBytes, int runsKept) {
  if (folder.empty()) {
    error = "no folder for the log file (neither XDG_STATE_HOME nor HOME is set)";
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder + ": " + ec.message();
    return false;
  }
  const fs::path dir(folder);
  fs::remove(runFile(dir, runsKept - 1), ec);
  // Goes from oldest to newest so each rename lands on a name already freed: with runsKept 5,
  // warrior.4.log is removed, 3 becomes 4, and last warrior.log becomes warrior.1.log.
  for (int age = runsKept - 2; age >= 0; --age)
    if (fs::exists(runFile(dir, age), ec)) fs::rename(runFile(dir, age), runFile(dir, age + 1), ec);
  path_ = runFile(dir, 0).string();
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  mostBytes_ = mostBytes;
  return true;
}

void LogFile::write(const std::string& line) {
  if (!file_ || cut_) return;
  // The 1 is the newline. A line ending exactly on the limit is still written; a longer one is
  // left out whole, and the notice itself is not counted.
  if (written_ + line.size() + 1 > mostBytes_) {
    std::fputs("(the log of this run stops here: it reached its size limit)\n", file_);
    std::fflush(file_);
    cut_ = true;
    return;
  }
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  written_ += line.size() + 1;
}

}  // namespace app
