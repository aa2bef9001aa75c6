#pragma once
// The page's keys as the game's: KeyboardEvent.code names the key's place on the keyboard
// ("KeyW", "ArrowLeft", "Digit1", "ShiftLeft"), so W A S D sit where they should on any layout.
#include <optional>
#include <string_view>

#include "engine/input/Key.h"

namespace app {

// None for keys the game does not read.
std::optional<eng::input::Key> webKey(std::string_view code);

}  // namespace app
