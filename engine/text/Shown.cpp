/*
 * Fills numbered placeholders in one pass from left to right, copying all other characters
 * unchanged.
 */
#include "engine/text/Shown.h"

#include <vector>

namespace eng::text {

std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  return format(pattern, std::vector<std::string_view>(arguments));
}

std::string format(std::string_view pattern, const std::vector<std::string_view>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (n < args.size()) {
        // The argument goes straight to the output and is not scanned again, so a "{1}" inside it
        // stays as text.
        out += args[n];
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace eng::text
