#pragma once
// A hash of the game state that matters, so two runs can be compared step by step: every
// object's name, active flag and pose, every component's switch and plain fields (the
// soldiers' and the player's health and state flags, the level manager's kill count, ...),
// the scene's random source, the game clock, and every stored key with its value.
#include <cstdint>
#include <cstdio>

namespace eng {
class Engine;
class Prefs;
}  // namespace eng

namespace app {

std::uint64_t stateDigest(eng::Engine& engine, const eng::Prefs* prefs);

// Prints "digest STEP HASH" (hash in hexadecimal) after every `every` steps and at the end,
// for scripts/compare-digests.
class DigestPrinter {
 public:
  explicit DigestPrinter(int every, std::FILE* out = stdout) : every_(every), out_(out) {}
  // After step `step` (counted from 1) has run.
  void afterStep(long step, eng::Engine& engine, const eng::Prefs* prefs);
  void atEnd(long steps, eng::Engine& engine, const eng::Prefs* prefs);

 private:
  int every_;
  std::FILE* out_;
  long printed_ = -1;
};

}  // namespace app
