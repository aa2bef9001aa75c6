#pragma once
// What the user interface shows this frame, in drawing order: every running Image and
// Label on an active widget object (an object with a Rect), in tree order, an object's
// image before its label, overlays after the rest (see Overlay.h). Before the topmost modal
// overlay shown comes a shade over the whole screen (an Image item without an object); an
// overlay that hides what lies below drops the items before it, and needs no shade. Pure data in screen pixels; the
// desktop front end draws it.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace eng::ui {

struct UiDrawItem {
  enum class Kind { Image, Label };
  Kind kind = Kind::Image;
  const GameObject* object = nullptr;  // none for the shade under a modal overlay
  Bounds bounds;                       // screen pixels
  // Image: colour with alpha x opacity, dimmed while its button is pressed or not
  // interactable. Label: its colour.
  Vec4 color{1.0f};
  // Image.
  std::string_view sprite;
  float fill = 1.0f;
  FillDirection fillDirection = FillDirection::LeftToRight;
  Bounds filled;  // the filled part, for the straight directions
  // Label: valid until the label's text changes.
  const std::vector<TextRun>* runs = nullptr;
  float fontSize = 0.0f;  // pixels
  Alignment alignment = Alignment::Center;
  // The keyboard's or pad's focus is on this item's button (see UiSystem::setNavigation).
  bool focused = false;
};

// How dark the shade under a modal overlay is.
inline constexpr Vec4 kModalShade{0.0f, 0.0f, 0.0f, 0.45f};

// Fills `out` (its storage is reused from frame to frame).
void gatherUi(const Scene& scene, std::vector<UiDrawItem>& out);

}  // namespace eng::ui
