/*
 * Pointer events only open and close a gate; while it is open, each physics step reads the raw
 * touches inside the pad's rectangle and leaves a direction for the orbit camera to fetch through
 * Inputvector().
 */
#include "player/controlpad.h"

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/ui/Rect.h"

void controlpad::onCreate() {
  _rect_ = gameObject().component<eng::ui::Rect>();
  if (!_rect_) engine().log().warn(gameObject().path() + ": controlpad has no Rect; it never turns the camera");
}

void controlpad::onPointerDown(const eng::PointerEvent&) { isdragging = true; }

// The last direction stays in force: only a still or lifted finger seen inside clears it.
void controlpad::onPointerUp(const eng::PointerEvent&) { isdragging = false; }

void controlpad::onPhysicsStep(float) {
  if (!isdragging || !_rect_) return;
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  using eng::input::TouchPhase;
  // Later touches overwrite what earlier ones set.
  for (const eng::input::Touch& t : in->touches()) {
    if (!_rect_->containsScreenPoint(t.position)) continue;
    switch (t.phase) {
      case TouchPhase::Moved: {
        const float length = glm::length(t.delta);
        // Only direction survives, not finger speed: a delta of (3, 4) has length 5 and gives
        // (0.6, 0.8). The threshold keeps a zero delta from being divided by zero.
        inputvector = length > 0.00001f ? t.delta / length : eng::Vec2(0.0f);
        break;
      }
      case TouchPhase::Stationary:
      case TouchPhase::Ended: inputvector = eng::Vec2(0.0f); break;
      // Neither phase writes the vector, so the earlier direction stands.
      case TouchPhase::Began:
      case TouchPhase::Cancelled: break;
    }
  }
}
