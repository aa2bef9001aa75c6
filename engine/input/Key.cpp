/*
 * Converts keys to their script names and back through one table indexed by the key's numeric
 * value.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace eng::input {

namespace {

// Entries must stand in the order of the Key enum. A short list still compiles and leaves empty
// names at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",    "B",     "C",  "D",    "E",     "F",     "G",      "H",   "I",         "J",     "K",       "L",
    "M",    "N",     "O",  "P",    "Q",     "R",     "S",      "T",   "U",         "V",     "W",       "X",
    "Y",    "Z",     "0",  "1",    "2",     "3",     "4",      "5",   "6",         "7",     "8",       "9",
    "Left", "Right", "Up", "Down", "Space", "Enter", "Escape", "Tab", "Backspace", "Shift", "Control", "Alt"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters because std::tolower is undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string_view keyName(Key key) {
  const int i = static_cast<int>(key);
  // Key::Count and values beyond it give "?".
  return i >= 0 && i < kKeyCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("?");
}

// Linear search: "escape" matches "Escape" and gives Key::Escape.
std::optional<Key> keyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (sameIgnoringCase(kNames[static_cast<std::size_t>(i)], name)) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace eng::input
