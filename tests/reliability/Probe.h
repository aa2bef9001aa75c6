#pragma once
// The size of a probe's run: a short fixed one in the test suite, longer ones from the scripts.
#include <cstdlib>
#include <string>

namespace reliability {

inline long fromEnvironment(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == '\0' && n > 0 ? n : fallback;
}

}  // namespace reliability
