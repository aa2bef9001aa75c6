/*
 * Looks up a pad button's script name and its player-facing label in one table, and finds a button
 * by script name.
 */
#include "engine/input/Pad.h"

#include "engine/text/Shown.h"

namespace eng::input {

namespace {

struct Names {
  std::string_view script, label;
};
// Rows follow the PadButton order, since the enum value is the index.
constexpr std::array<Names, kPadButtonCount> kPadNames{{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"start", "Start"},
    {"lb", "LB"},
    {"rb", "RB"},
    {"up", text::N_("Yön yukarı")},
    {"down", text::N_("Yön aşağı")},
    {"left", text::N_("Yön sol")},
    {"right", text::N_("Yön sağ")},
}};

}  // namespace

// There is no range check: b must be a declared button.
std::string_view padButtonName(PadButton b) { return kPadNames[static_cast<std::size_t>(b)].script; }
std::string_view padButtonLabel(PadButton b) { return kPadNames[static_cast<std::size_t>(b)].label; }

std::optional<PadButton> padButtonFromName(std::string_view name) {
  // Case counts here, unlike in keyFromName: "lb" is found, "LB" is not.
  for (std::size_t i = 0; i < kPadButtonCount; ++i)
    if (kPadNames[i].script == name) return static_cast<PadButton>(i);
  return std::nullopt;
}

}  // namespace eng::input
