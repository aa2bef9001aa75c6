#pragma once
// Who decides how fast game time runs: holds, each named for what stops or slows the game (the
// pause, an open shop, ...) and belonging to an owner. Time stands still while any hold of speed
// 0 is held; otherwise it runs at the slowest speed held, or at 1 when nothing is held. Releasing
// one hold never cancels another, so the pause and the shop each end only their own stop.
//
// Components take holds through Component::holdTime(); the engine releases a component's holds
// when it is destroyed, its scene's end included, so no scene hands a stopped clock to the next.
// Holds with no owner (tools, tests) last until released.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TimeHolds {
 public:
  using Owner = const void*;

  // Takes `owner`'s hold called `name` at `speed` (0 stops, below 1 slows; above 1 runs faster
  // while nothing slower is held, for tools and tests), or changes the speed of that hold when it
  // is already held. A negative or NaN speed stops.
  void hold(Owner owner, std::string_view name, float speed = 0.0f);
  void release(Owner owner, std::string_view name);
  void releaseAll(Owner owner);

  bool held(Owner owner, std::string_view name) const;
  // Whether anyone holds a hold of that name.
  bool held(std::string_view name) const;
  // The names held, in the order they were taken (the same name twice when two owners hold it).
  std::vector<std::string> names() const;

  // How fast game time runs now.
  float speed() const { return speed_; }
  bool stopped() const { return speed_ == 0.0f; }

 private:
  struct Hold {
    Owner owner;
    std::string name;
    float speed;
  };
  void decide();

  std::vector<Hold> holds_;
  float speed_ = 1.0f;
};

}  // namespace eng
