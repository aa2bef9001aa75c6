#pragma once
// The base of widgets a pointer works: buttons, sliders, the stick. It keeps the
// interactable flag and the pressed state; a widget that is not interactable (or switched
// off, or on an inactive object) still takes the pointer, so nothing under it is pressed,
// but does nothing with it.
//
// The pointer that pressed the widget owns it until it is lifted: its moves reach onDrag,
// its up ends the press even when lifted elsewhere.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/PointerEvent.h"

namespace eng::ui {

class Rect;

class Selectable : public Component {
 public:
  Selectable() = default;
  // A copy (a row made from a template) is not pressed, whatever its original is.
  Selectable(const Selectable& other) : Component(other), interactable_(other.interactable_) {}

  bool interactable() const { return interactable_; }
  // Turning it off ends a press in progress (as a cancelled pointer up).
  void setInteractable(bool on);
  bool pressed() const { return pressedBy_ != kNobody; }
  // Interactable, switched on and on an active object.
  bool usable() const { return interactable_ && running(); }
  // The widget's rectangle, or null when the object has none.
  Rect* rect() const;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  // A move of the pointer that pressed this widget.
  void onDrag(const PointerEvent& e);
  void onSwitchedOff() override;

 protected:
  virtual void whenPressed(const PointerEvent&) {}
  virtual void whenDragged(const PointerEvent&) {}
  // e.cancelled: the press ended without the pointer being lifted by the user.
  virtual void whenReleased(const PointerEvent&) {}

  template <class T> static void reflectSelectable(TypeBuilder<T>& t) {
    t.field("interactable", &Selectable::interactable_);
  }

 private:
  static constexpr int kNobody = -1000000;
  void cancelPress();

  bool interactable_ = true;
  int pressedBy_ = kNobody;  // pointer id
};

}  // namespace eng::ui
