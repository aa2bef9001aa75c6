#pragma once
// The keyboard actions of the game, each with its default key and the name the player sees.
// The walking actions drive the "Horizontal" and "Vertical" axes; the others are read as
// actions (InputState::actionDown). The arrow keys always walk as well, so they are never
// free to bind.
#include <array>
#include <string_view>

#include "engine/input/Key.h"

namespace actions {

struct Action {
  std::string_view id;     // stored under "Tus." + id
  std::string_view label;  // on the rebinding and controls screens
  eng::input::Key fallback;
};

using eng::input::Key;
inline constexpr Action Forward{"ileri", "İleri yürü", Key::W};
inline constexpr Action Back{"geri", "Geri yürü", Key::S};
inline constexpr Action Left{"sol", "Sola yürü", Key::A};
inline constexpr Action Right{"sag", "Sağa yürü", Key::D};
inline constexpr Action Strike{"vur", "Vur", Key::R};
inline constexpr Action Draw{"cek", "Silahı çek / kınına koy", Key::E};
inline constexpr Action Shop{"dukkan", "Dükkân", Key::B};
inline constexpr Action Inventory{"envanter", "Envanter", Key::I};
inline constexpr Action Herb{"ot", "Ot iç", Key::Num1};
inline constexpr Action Potion{"iksir", "İksir iç", Key::Num2};
inline constexpr Action Pause{"duraklat", "Duraklat", Key::Escape};

// In the order the screens list them.
inline constexpr std::array<const Action*, 11> All{&Forward, &Back,      &Left, &Right,  &Strike, &Draw,
                                                   &Shop,    &Inventory, &Herb, &Potion, &Pause};

// Keys that walk whatever is bound.
inline constexpr std::array<Key, 4> Arrows{Key::Up, Key::Down, Key::Left, Key::Right};

}  // namespace actions
