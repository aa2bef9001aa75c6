#pragma once
// A pointer (a finger or the mouse) going down on, moving over or going up from a widget.
// The user interface delivers it to the components of the widget object it hit.
#include "engine/Math.h"

namespace eng {

class GameObject;

struct PointerEvent {
  int id = 0;           // the touch id; the mouse is ui::kMousePointerId
  Vec2 position{0.0f};  // screen pixels, origin at the bottom left, y up
  Vec2 delta{0.0f};     // movement since this pointer's previous event
  // The widget object under the pointer now (for a pointer up: where it was lifted), or null.
  GameObject* over = nullptr;
  // A pointer up that must not click: the platform took the pointer away or the widget
  // stopped listening while pressed.
  bool cancelled = false;
};

}  // namespace eng

namespace eng::ui {
inline constexpr int kMousePointerId = -1;
}  // namespace eng::ui
