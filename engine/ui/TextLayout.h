#pragma once
// Lays out a label's text runs in a box: words wrapped at the box width, explicit line breaks
// kept, each line aligned, the block placed by the alignment's vertical part. The widths come
// from whoever knows the font (the desktop's glyph atlas, or a font file's metrics headless),
// so the front end draws exactly what a headless layout check measures.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

struct TextPlacement {
  std::string_view text;  // into the runs laid out; valid as long as they are
  std::size_t run = 0;    // the run it comes from
  Vec2 position{0.0f};    // top left, in the box's coordinates (y down)
  float width = 0.0f;
};

struct TextLines {
  std::vector<TextPlacement> pieces;  // the words, without the spaces between them
  Vec2 size{0.0f};                    // of the laid-out text
  Vec2 origin{0.0f};                  // its top left (y down), as placed by the alignment
  // The widest single word is wider than the box: it cannot wrap and runs out.
  bool wordTooWide = false;
};

// The width of `text` at `pixels` in the font of the given weight.
using TextWidth = std::function<float(std::string_view text, bool bold)>;

// Lines are `lineSpacing` x `pixels` apart.
inline constexpr float kLineSpacing = 1.2f;

// `boxMin` is the top left and `boxSize` the size of the area (y down).
TextLines layOutLines(const std::vector<TextRun>& runs, float pixels, Vec2 boxMin, Vec2 boxSize, Alignment alignment,
                      const TextWidth& width);

}  // namespace eng::ui
