/*
 * Turns the browser's physical key names into the game's keys: letters and digits by arithmetic,
 * the rest from a small table.
 */
#include "app/web/WebKeys.h"

namespace app {

std::optional<eng::input::Key> webKey(std::string_view code) {
  using eng::input::Key;
  // The length is tested before the fourth character is read. "KeyD" gives 'D' - 'A' = 3, so
  // Key::A + 3; this needs the letters of Key to stand in order without gaps.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
  struct Named {
    std::string_view code;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},     {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},      {"Space", Key::Space},          {"Enter", Key::Enter},
      {"NumpadEnter", Key::Enter},   {"Escape", Key::Escape},        {"Tab", Key::Tab},
      {"Backspace", Key::Backspace}, {"ShiftLeft", Key::Shift},      {"ShiftRight", Key::Shift},
      {"ControlLeft", Key::Control}, {"ControlRight", Key::Control}, {"AltLeft", Key::Alt},
      {"AltRight", Key::Alt},
  };
  for (const Named& n : kNamed)
    if (n.code == code) return n.key;
  return std::nullopt;
}

}  // namespace app
