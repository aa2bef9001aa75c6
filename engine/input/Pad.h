#pragma once
// A gamepad as the game sees it, whatever make it is: two sticks and the buttons every common
// pad has, named by their place on the pad (A the bottom face button, B the right one, ...).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace eng::input {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr std::size_t kPadButtonCount = 12;
enum class PadStick { Left, Right };

// Script names ("a", "start", "lb", "up"), and the names players read on the controls screen.
std::string_view padButtonName(PadButton b);
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string_view padButtonLabel(PadButton b);

// What a pad holds this tick.
struct PadState {
  bool connected = false;
  Vec2 left{0.0f}, right{0.0f};  // -1..1, y up
  std::array<bool, kPadButtonCount> held{}, wentDown{}, wentUp{};
  bool button(PadButton b) const { return held[static_cast<std::size_t>(b)]; }
  bool buttonDown(PadButton b) const { return wentDown[static_cast<std::size_t>(b)]; }
};

}  // namespace eng::input
