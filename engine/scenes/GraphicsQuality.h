#pragma once
// Graphics quality levels by index, 0 the cheapest to 5 the finest. What each level changes
// is the renderer's business: it compares revision() with the value it last saw and applies
// level() when they differ.
#include <array>
#include <cstdint>
#include <string_view>

namespace eng {

class Log;

class GraphicsQuality {
 public:
  static constexpr int kLevels = 6;

  explicit GraphicsQuality(Log& log, int level = kLevels - 1);

  int level() const { return level_; }
  static int count() { return kLevels; }
  // "Low", "Fair", "Medium", "Good", "Fine", "High"; empty outside 0..5.
  static std::string_view name(int level);
  // Out of range: a warning, and the level stays. `applyExpensiveChanges` asks the renderer to
  // apply costly changes (anti-aliasing, shadow maps) at once rather than when convenient.
  bool setLevel(int level, bool applyExpensiveChanges = true);
  // Grows by one with every change of level.
  std::uint64_t revision() const { return revision_; }
  bool expensiveChangesNow() const { return expensiveNow_; }

 private:
  Log& log_;
  int level_;
  std::uint64_t revision_ = 0;
  bool expensiveNow_ = true;
};

}  // namespace eng
