/*
 * Tracks which pointer holds a widget and passes only that pointer's events to the whenPressed,
 * whenDragged and whenReleased hooks. Switching off and losing interactability both end a press
 * through cancelPress.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

Rect* Selectable::rect() const { return gameObject().component<Rect>(); }

void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) cancelPress();
}

void Selectable::cancelPress() {
  if (!pressed()) return;
  PointerEvent e;
  e.id = pressedBy_;
  e.cancelled = true;
  // Cleared before the hook runs, so the hook sees pressed() false and a nested cancel does
  // nothing.
  pressedBy_ = kNobody;
  whenReleased(e);
}

void Selectable::onPointerDown(const PointerEvent& e) {
  if (!usable() || pressed()) return;
  pressedBy_ = e.id;
  whenPressed(e);
}

void Selectable::onPointerUp(const PointerEvent& e) {
  if (!pressed() || e.id != pressedBy_) return;
  pressedBy_ = kNobody;
  whenReleased(e);
}

void Selectable::onDrag(const PointerEvent& e) {
  if (pressed() && e.id == pressedBy_ && usable()) whenDragged(e);
}

void Selectable::onSwitchedOff() { cancelPress(); }

}  // namespace eng::ui
