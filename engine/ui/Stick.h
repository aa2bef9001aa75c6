#pragma once
// The fixed on-screen stick: pressed and dragged inside its rectangle it gives a direction,
// horizontal and vertical in -1..1 (right and up positive), from the centre of the rectangle
// to the pointer over the rectangle's half size, no longer than 1. Lifted, it is back at 0.
//
//   deadZone     a push shorter than this reads 0
//   handleRange  how far the handle (an optional child Rect) travels, in half sizes
//   axes         "both", "horizontal" or "vertical": the other axis always reads 0
//   snapX/snapY  the axis reads -1, 0 or 1: with both axes in use it reads 0 while the
//                push is within 22.5 degrees of the other axis, so snapping both gives the
//                eight directions of a digital pad; with one axis, the sign of the push
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

enum class StickAxes { Both, Horizontal, Vertical };

class Stick : public Selectable {
 public:
  // With snapping applied.
  float horizontal() const;
  float vertical() const;
  // Without snapping.
  Vec2 direction() const { return input_; }

  float deadZone() const { return deadZone_; }
  void setDeadZone(float d) { deadZone_ = d; }
  float handleRange() const { return handleRange_; }
  void setHandleRange(float r) { handleRange_ = r; }
  StickAxes axes() const { return axes_; }
  void setAxes(StickAxes a) { axes_ = a; }
  bool snapX() const { return snapX_; }
  bool snapY() const { return snapY_; }
  void setSnap(bool x, bool y) {
    snapX_ = x;
    snapY_ = y;
  }

  static void reflect(TypeBuilder<Stick>& t) {
    reflectSelectable(t);
    t.field("deadZone", &Stick::deadZone_)
        .field("handleRange", &Stick::handleRange_)
        .field("axes", &Stick::axes_)
        .field("snapX", &Stick::snapX_)
        .field("snapY", &Stick::snapY_)
        .field("handle", &Stick::handle_);
  }

 protected:
  void whenPressed(const PointerEvent& e) override { follow(e.position); }
  void whenDragged(const PointerEvent& e) override { follow(e.position); }
  void whenReleased(const PointerEvent&) override { set(Vec2(0.0f)); }

 private:
  void follow(Vec2 screenPoint);
  void set(Vec2 input);
  float snapped(float value, float other) const;

  float deadZone_ = 0.0f;
  float handleRange_ = 1.0f;
  StickAxes axes_ = StickAxes::Both;
  bool snapX_ = false;
  bool snapY_ = false;
  Rect* handle_ = nullptr;
  Vec2 input_{0.0f};
};

}  // namespace eng::ui

namespace eng {
// "both", "horizontal" or "vertical".
template <> struct FieldCodec<ui::StickAxes> { static bool load(ui::StickAxes& v, const Json& j, LoadContext& ctx); };
}  // namespace eng
