#pragma once
// The parts of a runner's command line that both runners share: walking the arguments,
// reading an option's value, and the level to start with (a file or a build index).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

// The longest run a command line may ask for: over eleven days of game time. Far longer runs
// would never end in practice, and past 2^53 steps the step count itself stops counting.
inline constexpr double kMaxSeconds = 1e6;

class ArgCursor {
 public:
  ArgCursor(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

  // Moves to the next argument; false past the last.
  bool next() { return ++at_ < args_.size(); }
  const std::string& arg() const { return args_[at_]; }

  // False with the error set when the current option was given before: which of two values
  // is meant cannot be guessed (a second --prefs could be a typo that writes the wrong store).
  bool first();
  // The current option's value (the next argument); false with the error set when missing.
  bool text(std::string& out);
  // A file or folder name: as text(), but never empty (an unset variable in --prefs "$P" must
  // not fall back to the player's own store) and never an option (--prefs --quiet would make a
  // file named --quiet); a name that starts with '-' can be written ./-name.
  bool path(std::string& out);
  bool buildIndex(std::optional<int>& out);
  bool seconds(double& out);
  bool seed(std::uint64_t& out);
  bool whole(int& out, int lo, int hi, const std::string& what);
  // A non-option argument is the level file (one at most); anything else starting with '-'
  // is an unknown option.
  bool levelFile(std::string& out);

 private:
  bool fail(std::string message);
  const std::vector<std::string>& args_;
  std::string& error_;
  std::size_t at_ = static_cast<std::size_t>(-1);
  std::set<std::string> seen_;
};

// A level file and --level N exclude each other.
bool checkLevelChoice(const std::string& levelFile, const std::optional<int>& buildIndex, std::string& error);

}  // namespace app
