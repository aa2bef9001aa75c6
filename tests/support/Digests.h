#pragma once
// The state digests a run printed (--digest N: "digest STEP HASH" lines), to compare two runs
// step by step.
#include <map>
#include <sstream>
#include <string>

namespace testsupport {

inline std::map<long, std::string> digestsOf(const std::string& out) {
  std::map<long, std::string> d;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word, hash;
    long step = 0;
    if (words >> word && word == "digest" && words >> step >> hash) d[step] = hash;
  }
  return d;
}

// The first step where two runs' digests part, or -1 when they agree at every step.
inline long firstParting(const std::map<long, std::string>& a, const std::map<long, std::string>& b) {
  for (const auto& [step, hash] : a)
    if (auto it = b.find(step); it == b.end() || it->second != hash) return step;
  return a.size() == b.size() ? -1 : static_cast<long>(b.size());
}

}  // namespace testsupport
