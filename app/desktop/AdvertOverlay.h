#pragma once
// The stand-in adverts on screen: a full-screen panel for an interstitial or rewarded advert,
// with a close button, and a strip at the bottom edge for each banner. While a full-screen
// advert shows it takes every click; a click on its close button closes it.
#include <imgui.h>

#include <string>

#include "engine/Math.h"
#include "engine/ui/Bounds.h"

namespace eng {
class LocalAds;
namespace text {
class Translator;
}
}  // namespace eng

namespace app {

class ImGuiLayer;

struct AdvertLayout {
  eng::ui::Bounds panel, close, banner;  // screen pixels, origin bottom left
};

// Where the panels sit on a screen of this size.
AdvertLayout advertLayout(eng::Vec2 screen);

class AdvertOverlay {
 public:
  // `translator`: the player's language for the stand-in's texts (none: as written).
  explicit AdvertOverlay(eng::LocalAds& ads, const eng::text::Translator* translator = nullptr)
      : ads_(ads), translator_(translator) {}

  // Is a pointer event at this screen point the advert's (and not the game's)?
  bool takesPointer(eng::Vec2 point, eng::Vec2 screen) const;
  // A click (press and release) at this point; closes a full-screen advert on its close button
  // (and then says so).
  bool click(eng::Vec2 point, eng::Vec2 screen);
  // A full-screen advert on screen takes key and pad presses too; close() is its close button.
  bool showsFullScreen() const;
  void close();

  void paint(ImDrawList* list, const ImGuiLayer& fonts, eng::Vec2 screen, float pixelsPerPoint) const;

 private:
  const char* textOf(const char* source) const;

  eng::LocalAds& ads_;
  const eng::text::Translator* translator_;
  mutable std::string shown_[4];  // the translations of the texts painted this frame
};

}  // namespace app
