#pragma once
// What a player sees of a scene's interface, as boxes in screen pixels, and the faults a layout
// can have: two things on screen over each other, and text that does not fit its place.
//
// The boxes are what is drawn: every shown picture (not fully transparent), every label's text
// where it actually lies in its rectangle (measured with the game's font), the immediate-mode
// GUI's boxes and the banner. Each box knows how many modal panels lie at or below it in the
// drawing order; whatever a modal panel covers is dimmed and takes no pointer, so it may lie
// under the modal panel. Within one widget tree a widget drawn entirely on an earlier one (a
// label on its button, a row on its panel) is layering, not an overlap.
#include <string>
#include <vector>

#include "engine/ui/Bounds.h"
#include "tests/support/FontMetrics.h"

namespace eng {
class GameObject;
class LocalAds;
class Scene;
class Transform;
namespace ui {
class Gui;
}
}  // namespace eng

namespace testsupport {

struct DrawnBox {
  std::string what;                         // the object's path, "GUI box \"text\"" or "banner"
  const eng::GameObject* object = nullptr;  // none for the GUI's boxes and the banner
  const eng::Transform* tree = nullptr;     // the root of its widget tree
  eng::ui::Bounds bounds;
  int modalLayer = 0;  // modal panels drawn at or below it
};

// A pair of things on screen that may lie over each other, either way round: `a` and `b` match a
// box's name (a path, a label's path and "text", "banner", "GUI box \"text\""), a '*' standing
// for any characters.
struct MeantOverlap {
  const char* a;
  const char* b;
  const char* why;
};

struct UiLayoutCheck {
  const FontMetrics& font;
  // `ads`: the banners shown (none: no banner).
  std::vector<DrawnBox> boxes(const eng::Scene& scene, const eng::ui::Gui& gui, const eng::LocalAds* ads) const;
  // "A  over  B" for every pair that overlaps by more than a pixel each way and is not meant.
  std::vector<std::string> overlaps(const std::vector<DrawnBox>& boxes, const std::vector<MeantOverlap>& meant) const;
  // "PATH: \"text\" why" for every shown label whose text is wider than its rectangle (a word
  // that cannot wrap), taller than it, or runs out of the picture it lies on (its panel or button;
  // a label set beside the picture, not on it, is free of it).
  std::vector<std::string> textFaults(const eng::Scene& scene) const;
};

}  // namespace testsupport
