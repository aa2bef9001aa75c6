/*
 * Records frame times twice from a single add(): in a ring of the last kWindow frames, for figures
 * that follow the present, and in running sums for the whole run. Times come in as seconds and go
 * out as milliseconds. spreadOf() stands apart and works on a list given by the caller.
 */
#include "app/desktop/FrameStats.h"

#include <algorithm>
#include <numeric>

namespace app {

void FrameStats::add(double seconds, double tickSeconds) {
  recent_[next_] = seconds;
  recentTick_[next_] = tickSeconds;
  next_ = (next_ + 1) % kWindow;
  // Stops growing at 120, so the means divide by the frames really held and skip the empty slots.
  filled_ = std::min(filled_ + 1, kWindow);
  // The sixth frame is the first to count towards the run.
  if (++total_ > kWarmUp) {
    runSum_ += seconds;
    runTickSum_ += tickSeconds;
    ++runCount_;
  }
}

double FrameStats::recentMeanMs() const {
  if (!filled_) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < filled_; ++i) sum += recent_[i];
  return sum / static_cast<double>(filled_) * 1000.0;
}

double FrameStats::recentWorstMs() const {
  double worst = 0.0;
  for (std::size_t i = 0; i < filled_; ++i) worst = std::max(worst, recent_[i]);
  return worst * 1000.0;
}

double FrameStats::recentTickMs() const {
  if (!filled_) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < filled_; ++i) sum += recentTick_[i];
  return sum / static_cast<double>(filled_) * 1000.0;
}

double FrameStats::runTickMs() const { return runCount_ ? runTickSum_ / static_cast<double>(runCount_) * 1000.0 : 0.0; }

// A run of five frames or fewer has no sums yet, so the recent mean stands in.
double FrameStats::runMeanMs() const {
  return runCount_ ? runSum_ / static_cast<double>(runCount_) * 1000.0 : recentMeanMs();
}

FrameSpread spreadOf(std::vector<double> seconds) {
  FrameSpread s;
  if (seconds.empty()) return s;
  std::sort(seconds.begin(), seconds.end());
  const std::size_t n = seconds.size();
  s.meanMs = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(n) * 1000.0;
  // An even count averages the middle two: 1, 2, 3 and 10 ms give 2.5 ms.
  s.medianMs = (n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0) * 1000.0;
  s.lowMs = seconds.front() * 1000.0;
  s.highMs = seconds.back() * 1000.0;
  return s;
}

}  // namespace app
