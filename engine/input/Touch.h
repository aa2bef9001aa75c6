#pragma once
// One finger on the screen, as the input state reports it for the current tick.
//
// Screen positions are pixels with the origin at the bottom left and y going up, the same
// convention as the user interface's screen rectangles.
#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace eng::input {

enum class TouchPhase : std::uint8_t {
  Began,       // the finger went down this tick
  Moved,       // it moved this tick
  Stationary,  // it is down and did not move this tick
  Ended,       // it was lifted this tick
  Cancelled,   // the platform took it away (no click should follow)
};

std::string_view toString(TouchPhase phase);

struct Touch {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // position change since the last tick
  TouchPhase phase = TouchPhase::Began;
};

// The touch id the mouse uses when it stands in for a finger (InputState::setMouseAsTouch).
inline constexpr int kMouseTouchId = -1;

}  // namespace eng::input
