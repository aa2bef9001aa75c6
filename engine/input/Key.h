#pragma once
// The keys the game and the front ends know, and their names in input scripts.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng::input {

enum class Key : std::uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Shift,
  Control,
  Alt,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A".."Z", "0".."9", "Left", "Right", "Up", "Down", "Space", "Enter", "Escape", "Tab",
// "Backspace", "Shift", "Control", "Alt".
std::string_view keyName(Key key);
// The key of a name, ignoring case; none for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng::input
