#pragma once
// Frame times: the last couple of seconds for the overlay, and the whole run for the summary
// printed at exit.
#include <array>
#include <cstddef>
#include <vector>

namespace app {

class FrameStats {
 public:
  // A frame's busy time, and how much of it the engine's tick took.
  void add(double seconds, double tickSeconds = 0.0);
  std::size_t frames() const { return total_; }
  // Over the recent window.
  double recentMeanMs() const;
  double recentWorstMs() const;
  double recentTickMs() const;
  // Over the whole run, leaving out the first frames (start-up, shader compiles).
  double runMeanMs() const;
  double runTickMs() const;

 private:
  static constexpr std::size_t kWindow = 120;
  static constexpr std::size_t kWarmUp = 5;
  std::array<double, kWindow> recent_{}, recentTick_{};
  std::size_t next_ = 0, filled_ = 0, total_ = 0;
  double runSum_ = 0.0, runTickSum_ = 0.0;
  std::size_t runCount_ = 0;
};

// The mean, the median and the extremes of some frame times, in milliseconds.
struct FrameSpread {
  double meanMs = 0.0, medianMs = 0.0, lowMs = 0.0, highMs = 0.0;
};
FrameSpread spreadOf(std::vector<double> seconds);

}  // namespace app
