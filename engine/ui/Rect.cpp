/*
 * Works out a widget's rectangle afresh on each call, so a change to an ancestor or the screen
 * shows at the next query. layout() climbs to the nearest ancestor Rect or Root, recursing through
 * Rects, and hands that area to layOut; screenBounds() multiplies the result by the root's scale.
 */
#include "engine/ui/Rect.h"

#include "engine/Engine.h"
#include "engine/ui/Root.h"
#include "engine/ui/Screen.h"

namespace eng::ui {

// Along one axis, parent 0..200, anchors 0 and 1, size -20, pivot 0.5 and offset 0 give full = 180
// and at = 100, so the result is 10..190.
Bounds layOut(const Bounds& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 offset) {
  const Vec2 a0 = parent.min + anchorMin * parent.size();
  const Vec2 a1 = parent.min + anchorMax * parent.size();
  const Vec2 full = (a1 - a0) + size;
  const Vec2 at = a0 + (a1 - a0) * pivot + offset;
  const Vec2 min = at - full * pivot;
  return Bounds{min, min + full};
}

const Root* Rect::root() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const Root* r = t->gameObject().component<Root>()) return r;
  return nullptr;
}

Bounds Rect::layout() const {
  if (const Root* own = gameObject().component<Root>()) return Bounds{Vec2(0.0f), own->size()};
  Bounds parent{Vec2(0.0f), screenSize(engine())};
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (const Rect* r = go.component<Rect>()) {
      parent = r->layout();
      break;
    }
    if (const Root* r = go.component<Root>()) {
      parent = Bounds{Vec2(0.0f), r->size()};
      break;
    }
  }
  return layOut(parent, anchorMin_, anchorMax_, pivot_, size_, offset_);
}

float Rect::scale() const {
  const Root* r = root();
  return r ? r->scale() : 1.0f;
}

Bounds Rect::screenBounds() const {
  const Bounds b = layout();
  const float s = scale();
  return Bounds{b.min * s, b.max * s};
}

}  // namespace eng::ui
