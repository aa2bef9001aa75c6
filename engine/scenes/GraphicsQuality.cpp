/*
 * Keeps one quality index within 0..5 and counts its changes, so the renderer can poll revision()
 * instead of being called back. A refused or repeated request leaves the counter alone.
 */
#include "engine/scenes/GraphicsQuality.h"

#include <string>

#include "engine/Log.h"

namespace eng {

namespace {
constexpr std::array<std::string_view, GraphicsQuality::kLevels> kNames = {"Low",  "Fair", "Medium",
                                                                           "Good", "Fine", "High"};
}

// A starting level out of range becomes the finest without a warning: -1 and 6 both give 5.
GraphicsQuality::GraphicsQuality(Log& log, int level)
    : log_(log), level_(level >= 0 && level < kLevels ? level : kLevels - 1) {}

std::string_view GraphicsQuality::name(int level) {
  return level >= 0 && level < kLevels ? kNames[std::size_t(level)] : std::string_view{};
}

bool GraphicsQuality::setLevel(int level, bool applyExpensiveChanges) {
  if (level < 0 || level >= kLevels) {
    log_.warn("no graphics quality level " + std::to_string(level) + " (0.." + std::to_string(kLevels - 1) +
              "): it stays " + std::string(name(level_)));
    return false;
  }
  // Counts as success, but changes nothing: applyExpensiveChanges is ignored here.
  if (level == level_) return true;
  level_ = level;
  expensiveNow_ = applyExpensiveChanges;
  ++revision_;
  log_.info("graphics quality " + std::to_string(level) + " " + std::string(name(level)));
  return true;
}

}  // namespace eng
