#pragma once
// A button. A click (the pointer pressed and lifted on it, a script, or click()) runs the
// calls bound in the level data, in their order, then the listeners added by code, in the
// order added. A button that is not usable (see Selectable) refuses clicks. A listener added
// for a component (its `owner`) ends when that component does (see engine/Listeners.h).
//
//   {"type": "Button", "interactable": true,
//    "onClick": [{"target": "/Canvas/Shop", "component": "Market", "op": "ShopTrue"}],
//    "prompt": false}
#include <functional>
#include <vector>

#include "engine/Listeners.h"
#include "engine/ui/BoundCall.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Button : public Selectable {
 public:
  // A prompt is a HUD button the pad and keyboard reach while the game runs, for what they have
  // no button or key of their own: its focus shows by itself, and A or Enter presses it (see
  // UiSystem::Navigation::Play).
  bool prompt = false;

  using ListenerId = Listeners<>::Id;
  ListenerId addListener(ListenerOwner owner, std::function<void()> fn) {
    return listeners_.add(std::move(owner), std::move(fn));
  }
  bool removeListener(ListenerId id) { return listeners_.remove(id); }
  // Removes the listeners added by code; the calls bound in data stay.
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  const std::vector<BoundCall>& boundCalls() const { return onClick_; }
  void addBoundCall(BoundCall call) { onClick_.push_back(std::move(call)); }

  // False, doing nothing, when the button is not usable.
  bool click();

  static void reflect(TypeBuilder<Button>& t) {
    reflectSelectable(t);
    t.field("onClick", &Button::onClick_).field("prompt", &Button::prompt);
  }

 protected:
  void whenReleased(const PointerEvent& e) override;

 private:
  std::vector<BoundCall> onClick_;
  Listeners<> listeners_;
};

}  // namespace eng::ui
