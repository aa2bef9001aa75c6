#pragma once
// The rectangle of a widget, laid out in its parent's rectangle in reference units:
//
//   anchorMin, anchorMax  corners of the anchor area, as fractions (0..1) of the parent's
//                         rectangle; equal anchors pin a point, apart they stretch
//   size                  added to the anchor area's size (the full size for pinned anchors)
//   pivot                 the point of the rectangle (fractions of its size) placed at the
//                         anchor area's pivot point plus `offset`
//
// The parent rectangle is the nearest ancestor's Rect, or the area of the nearest UiRoot,
// or (with neither) the screen at one pixel per unit. The object's transform plays no part.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/ui/Bounds.h"

namespace eng::ui {

class Root;

class Rect : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 size() const { return size_; }
  Vec2 offset() const { return offset_; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void setPivot(Vec2 p) { pivot_ = p; }
  void setSize(Vec2 s) { size_ = s; }
  void setOffset(Vec2 o) { offset_ = o; }

  // In reference units, in the space of the root's area (origin at its bottom left).
  Bounds layout() const;
  // In screen pixels.
  Bounds screenBounds() const;
  // Screen pixels per reference unit.
  float scale() const;
  // The UiRoot above (or on) this widget, null when none.
  const Root* root() const;
  // The screen-point-in-rectangle test (edges count as inside).
  bool containsScreenPoint(Vec2 screenPoint) const { return screenBounds().contains(screenPoint); }

  static void reflect(TypeBuilder<Rect>& t) {
    t.field("anchorMin", &Rect::anchorMin_)
        .field("anchorMax", &Rect::anchorMax_)
        .field("pivot", &Rect::pivot_)
        .field("size", &Rect::size_)
        .field("offset", &Rect::offset_);
  }

 private:
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 size_{100.0f, 100.0f};
  Vec2 offset_{0.0f};
};

// The rectangle laid out from `parent` (same units), as Rect::layout does.
Bounds layOut(const Bounds& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 offset);

}  // namespace eng::ui
