#pragma once
// Binds a button's click to a callback that takes a value fixed when the binding is made: the
// shop's rows call the shop with their own catalogue index. The binding belongs to `owner`,
// the component the callback reaches, and ends with it.
#include <functional>
#include <utility>

#include "engine/ui/Button.h"

class btnetkilesim {
 public:
  // Each call adds one listener. A missing button binds nothing.
  template <class T> static void AddEventlistener(eng::ui::Button* button, T param, std::function<void(T)> OnClick,
                                                  const eng::Component* owner) {
    if (!button || !OnClick) return;
    button->addListener(owner, [param = std::move(param), OnClick = std::move(OnClick)] { OnClick(param); });
  }
};
