/*
 * Keeps a list with one entry per pairing of owner and name, and stores the slowest speed among
 * them in speed_, which decide() works out again after a change so that reading the speed costs
 * nothing.
 */
#include "engine/TimeHolds.h"

#include <algorithm>

namespace eng {

void TimeHolds::hold(Owner owner, std::string_view name, float speed) {
  if (!(speed > 0.0f)) speed = 0.0f;  // NaN too: a broken speed shows as a stop, never as a race
  auto it =
      std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.owner == owner && h.name == name; });
  // Taking a held hold again keeps its single entry and its place in names(), so one release ends
  // it however often it was taken.
  if (it != holds_.end()) it->speed = speed;
  else holds_.push_back({owner, std::string(name), speed});
  decide();
}

void TimeHolds::release(Owner owner, std::string_view name) {
  std::erase_if(holds_, [&](const Hold& h) { return h.owner == owner && h.name == name; });
  decide();
}

void TimeHolds::releaseAll(Owner owner) {
  if (std::erase_if(holds_, [&](const Hold& h) { return h.owner == owner; }) > 0) decide();
}

bool TimeHolds::held(Owner owner, std::string_view name) const {
  return std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.owner == owner && h.name == name; });
}

bool TimeHolds::held(std::string_view name) const {
  return std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.name == name; });
}

std::vector<std::string> TimeHolds::names() const {
  std::vector<std::string> out;
  out.reserve(holds_.size());
  for (const Hold& h : holds_) out.push_back(h.name);
  return out;
}

void TimeHolds::decide() {
  speed_ = 1.0f;
  if (holds_.empty()) return;
  // Starting from a real hold instead of 1 lets speeds above 1 count: 2 and 3 give 2, while 2 and
  // 0.5 give 0.5.
  speed_ = holds_.front().speed;
  for (const Hold& h : holds_) speed_ = std::min(speed_, h.speed);
}

}  // namespace eng
