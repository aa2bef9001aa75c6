/*
 * Turns text runs into positioned pieces ready to draw. The engine's layout decides lines and
 * positions, while ImGui's fonts supply the widths it needs through a callback.
 */
#include "app/desktop/RichTextLayout.h"

#include <algorithm>
#include <cfloat>

#include "engine/ui/TextLayout.h"

namespace app {

using eng::ui::Alignment;

// Clamps each channel to 0 to 1 before packing it into 32 bits.
ImU32 toImColor(eng::Vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                               std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

TextBlock layOutText(const std::vector<eng::ui::TextRun>& runs, float pixels, ImVec2 boxMin, ImVec2 boxSize,
                     Alignment alignment, const FontPicker& font) {
  const auto width = [&](std::string_view text, bool bold) {
    // FLT_MAX turns off ImGui's own limit on width, since wrapping is the layout's job.
    return font(bold)->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  };
  const eng::ui::TextLines lines = eng::ui::layOutLines(runs, pixels, eng::Vec2(boxMin.x, boxMin.y),
                                                        eng::Vec2(boxSize.x, boxSize.y), alignment, width);
  TextBlock block;
  block.size = ImVec2(lines.size.x, lines.size.y);
  block.pieces.reserve(lines.pieces.size());
  for (const eng::ui::TextPlacement& p : lines.pieces) {
    const eng::ui::TextRun& run = runs[p.run];
    // The font comes from the same picker that measured the text, so drawn widths match the
    // layout.
    block.pieces.push_back({p.text, font(run.bold), toImColor(run.color), ImVec2(p.position.x, p.position.y)});
  }
  return block;
}

}  // namespace app
