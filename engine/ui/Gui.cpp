/*
 * Collects the boxes drawn since the last beginPass and places those without a rectangle by a
 * cursor that moves down from the top margin.
 */
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

void Gui::beginPass(Vec2 screenSize) {
  boxes_.clear();
  screen_ = screenSize;
  cursorY_ = screen_.y - kMargin;
}

void Gui::box(const Bounds& screenRect, std::string text, const GuiStyle& style) {
  boxes_.push_back(GuiBox{screenRect, std::move(text), style});
}

void Gui::box(std::string text, const GuiStyle& style) {
  // Tags are left out of the measurement but stay in the stored text.
  const Vec2 size = textSize(stripRichText(text), style.fontSize) + Vec2(2.0f * style.padding);
  const Bounds b{Vec2(kMargin, cursorY_ - size.y), Vec2(kMargin + size.x, cursorY_)};
  // One line at size 18 with padding 6 is 22.5 + 12 = 34.5 high, so the cursor goes from 716 to
  // 679.5.
  cursorY_ -= size.y + kSpacing;
  box(b, std::move(text), style);
}

Vec2 Gui::textSize(std::string_view text, float fontSize) {
  std::size_t lines = 1, longest = 0, current = 0;
  std::size_t start = 0;
  // Runs one past the end so that the last line is counted too: "ab\ncde" at size 20 gives 2
  // lines, the longest 3, thus 33 by 50. Empty text still takes one line.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      current = countCharacters(text.substr(start, i - start));
      longest = std::max(longest, current);
      if (i < text.size()) ++lines;
      start = i + 1;
    }
  }
  return Vec2(float(longest) * fontSize * 0.55f, float(lines) * fontSize * 1.25f);
}

Gui& gui(const Component& component) { return component.scene().module<UiSystem>().gui(); }

}  // namespace eng::ui
