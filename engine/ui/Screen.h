#pragma once
// The size of the screen the user interface is laid out on, in pixels. The desktop front end
// sets it as an engine service and keeps it current when the window is resized; without the
// service the screen is 1280 x 720 (headless runs).
#include "engine/Math.h"

namespace eng {
class Engine;
}

namespace eng::ui {

struct Screen {
  Vec2 size{1280.0f, 720.0f};
};

inline constexpr Vec2 kDefaultScreenSize{1280.0f, 720.0f};

// The Screen service's size, or the default; never zero or negative.
Vec2 screenSize(const Engine& engine);

}  // namespace eng::ui
