#pragma once
// The widths of text in the game's font, from the font file itself: what the desktop's glyph
// atlas measures (advances scaled to the pixel height, no kerning), computed without a window,
// so a headless layout check sees the text as the player does.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/TextLayout.h"

namespace testsupport {

// Where the game's font lies: the build tree's data folder, which the desktop program reads too
// (never the machine's fonts).
std::string gameFontFolder();

class FontMetrics {
 public:
  // DejaVuSans.ttf and DejaVuSans-Bold.ttf from `folder`; null with `error` when unreadable.
  static std::unique_ptr<FontMetrics> open(const std::string& folder, std::string& error);
  ~FontMetrics();
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;

  float width(std::string_view utf8, float pixels, bool bold) const;
  // For eng::ui::layOutLines at a pixel size.
  eng::ui::TextWidth at(float pixels) const {
    return [this, pixels](std::string_view text, bool bold) { return width(text, pixels, bold); };
  }

  struct Face;

 private:
  FontMetrics() = default;
  std::unique_ptr<Face> regular_, bold_;
};

}  // namespace testsupport
