#pragma once
// Runs one of our programs as a player of the build would: a process, its output and exit code.
// Each run gets a data folder of its own (XDG_DATA_HOME), so a test never reads or writes the
// player's real saved game, and tests running side by side never share a store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

struct Outcome {
  int code = -1;
  std::string out;
};

// A fresh, empty folder for one run's saved data.
inline std::string freshDataHome() {
  static std::atomic<int> runs{0};
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("data-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// `command` is a shell command line; standard error is folded into the output.
inline Outcome runCommand(const std::string& command) {
  const std::string line = "XDG_DATA_HOME='" + freshDataHome() + "' " + command + " 2>&1";
  Outcome r;
  FILE* p = popen(line.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testsupport
