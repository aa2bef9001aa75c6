#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng::ui {

bool Button::click() {
  if (!usable()) return false;
  // Copied first: a bound call may rebuild this very list (a row rebuilt from a template).
  const std::vector<BoundCall> calls = onClick_;
  for (const BoundCall& c : calls) c.call(scene().log());
  listeners_.call();
  return true;
}

void Button::whenReleased(const PointerEvent& e) {
  if (!e.cancelled && e.over == &gameObject()) click();
}

}  // namespace eng::ui
