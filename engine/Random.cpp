/*
 * Expands one 64-bit seed into four words of state and advances that state once per draw, so the
 * order of calls decides which number each caller gets.
 */
#include "engine/Random.h"

namespace eng {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds
// up to 1.
float Random::value() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float Random::range(float lo, float hi) {
  // Dividing by 2^24 - 1 lets the largest draw give v = 1, which makes hi reachable.
  const float v = static_cast<float>(next() >> 40) * (1.0f / 16777215.0f);
  return lo + (hi - lo) * v;
}

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  return lo + static_cast<int>(next() % span);
}

}  // namespace eng
