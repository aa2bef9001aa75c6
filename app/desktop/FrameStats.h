#pragma once
// Frame times: the last couple of seconds for the overlay, and the whole run for the summary
// printed at exit.
#include <array>
#include <cstddef>

namespace app {

class FrameStats {
 public:
  void add(double seconds);
  std::size_t frames() const { return total_; }
  // Over the recent window.
  double recentMeanMs() const;
  double recentWorstMs() const;
  // Over the whole run, leaving out the first frames (start-up, shader compiles).
  double runMeanMs() const;

 private:
  static constexpr std::size_t kWindow = 120;
  static constexpr std::size_t kWarmUp = 5;
  std::array<double, kWindow> recent_{};
  std::size_t next_ = 0, filled_ = 0, total_ = 0;
  double runSum_ = 0.0;
  std::size_t runCount_ = 0;
};

}  // namespace app
