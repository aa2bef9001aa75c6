#pragma once
// A panel that opens over the rest of the interface (a shop, an inventory, a message, a quest
// or end-of-level panel, a death screen, a dialog, a menu). While its object is shown:
//
//   - it and everything under it are drawn after every widget that is not under an overlay,
//     overlays among themselves by rising `order` (tree order among equals), so nothing of
//     the HUD draws over it;
//   - a `modal` overlay takes the pointer: widgets drawn before it (the HUD, the attack
//     buttons, lower overlays) do not react anywhere on the screen while it is shown; its own
//     widgets, and higher overlays, do.
//
//   - what a modal overlay covers is drawn dimmed (the front end lays a shade over everything
//     drawn before the topmost modal overlay shown);
//   - one that `hidesBelow` (a screen that fills the view, such as the death screen) leaves
//     nothing of what was drawn before it on screen: the widgets under it are not drawn.
//
// A non-modal overlay (the scene-change curtain) only draws on top; the pointer reaches what
// lies under it wherever it is not itself a hit target.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng::ui {

class Overlay : public Component {
 public:
  int order = 0;
  bool modal = true;
  bool hidesBelow = false;

  static void reflect(TypeBuilder<Overlay>& t) {
    t.field("order", &Overlay::order).field("modal", &Overlay::modal).field("hidesBelow", &Overlay::hidesBelow);
  }
};

}  // namespace eng::ui
