#pragma once
// The one random source of a scene run. Same seed, same sequence, on every build: the
// generator and the mapping to ranges are our own, not the standard library's distributions.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint64_t next();                // 64 random bits
  float value();                       // uniform in [0, 1)
  float range(float lo, float hi);     // uniform in [lo, hi]
  int range(int lo, int hiExclusive);  // uniform integer in [lo, hiExclusive); lo when empty

 private:
  std::uint64_t s_[4];
};

}  // namespace eng
