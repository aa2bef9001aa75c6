#pragma once
// The game's icon, drawn from a few shapes at any size: a round shield with a sword across it.
// The icon tool writes it as PNGs for the desktop's menus; the game gives it to its window.
#include <cstdint>
#include <vector>

namespace app {

// `size` x `size` pixels, RGBA with straight alpha, rows from the top; empty for size < 1.
std::vector<std::uint8_t> drawIcon(int size);

}  // namespace app
