#pragma once
// The keyboard actions of the game, each with its default key and the name the player sees.
// The walking actions drive the "Horizontal" and "Vertical" axes; the others are read as
// actions (InputState::actionDown). The arrow keys always walk as well, so they are never
// free to bind.
#include <array>
#include <optional>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/input/Pad.h"
#include "engine/text/Shown.h"

namespace actions {

struct Action {
  std::string_view id;     // stored under "Tus." + id
  std::string_view label;  // on the rebinding and controls screens
  eng::input::Key fallback;
  // The gamepad button that works it too; the walking actions have the left stick instead.
  std::optional<eng::input::PadButton> pad = std::nullopt;
};

using eng::input::Key;
using eng::input::PadButton;
inline constexpr Action Forward{"ileri", eng::text::N_("İleri yürü"), Key::W};
inline constexpr Action Back{"geri", eng::text::N_("Geri yürü"), Key::S};
inline constexpr Action Left{"sol", eng::text::N_("Sola yürü"), Key::A};
inline constexpr Action Right{"sag", eng::text::N_("Sağa yürü"), Key::D};
inline constexpr Action Strike{"vur", eng::text::N_("Vur"), Key::R, PadButton::X};
inline constexpr Action Draw{"cek", eng::text::N_("Silahı çek / kınına koy"), Key::E, PadButton::Y};
inline constexpr Action Shop{"dukkan", eng::text::N_("Dükkân"), Key::B, PadButton::LeftShoulder};
inline constexpr Action Inventory{"envanter", eng::text::N_("Envanter"), Key::I, PadButton::RightShoulder};
inline constexpr Action Herb{"ot", eng::text::N_("Ot iç"), Key::Num1, PadButton::DpadLeft};
inline constexpr Action Potion{"iksir", eng::text::N_("İksir iç"), Key::Num2, PadButton::DpadRight};
inline constexpr Action Pause{"duraklat", eng::text::N_("Duraklat"), Key::Escape, PadButton::Start};

// In the order the screens list them.
inline constexpr std::array<const Action*, 11> All{&Forward, &Back,      &Left, &Right,  &Strike, &Draw,
                                                   &Shop,    &Inventory, &Herb, &Potion, &Pause};

// Keys that walk whatever is bound.
inline constexpr std::array<Key, 4> Arrows{Key::Up, Key::Down, Key::Left, Key::Right};

}  // namespace actions
