#pragma once
// The camera's touch pad: a screen area that turns finger drags into a turning direction
// for the orbit camera.
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng::ui {
class Rect;
}

class controlpad : public eng::Component {
 public:
  // A unit direction of the last finger movement seen inside the pad, or (0, 0).
  eng::Vec2 inputvector{0.0f};
  // A pointer is down on the pad.
  bool isdragging = false;
  // The pad's own rectangle.
  eng::ui::Rect* _rect_ = nullptr;

  eng::Vec2 Inputvector() const { return inputvector; }

  void onCreate() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
  void onPhysicsStep(float dt) override;
};
