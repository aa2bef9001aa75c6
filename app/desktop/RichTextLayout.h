#pragma once
// Lays out a label's text runs in a box with ImGui's fonts, by eng::ui::layOutLines (words wrapped
// at the box width, explicit line breaks kept, each line aligned, the block placed by the
// alignment's vertical part).
#include <imgui.h>

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace app {

struct TextPiece {
  std::string_view text;  // into the runs laid out; valid as long as they are
  ImFont* font = nullptr;
  ImU32 color = 0;
  ImVec2 position;  // top left, in the box's coordinates (y down)
};

struct TextBlock {
  std::vector<TextPiece> pieces;
  ImVec2 size;  // of the laid-out text
};

using FontPicker = std::function<ImFont*(bool bold)>;

// `box` is the top-left and size of the area (y down); the pieces come out in that space.
TextBlock layOutText(const std::vector<eng::ui::TextRun>& runs, float pixels, ImVec2 boxMin, ImVec2 boxSize,
                     eng::ui::Alignment alignment, const FontPicker& font);

ImU32 toImColor(eng::Vec4 c);

}  // namespace app
