#include "app/desktop/RichTextLayout.h"

#include <algorithm>
#include <cfloat>

namespace app {

namespace {

using eng::ui::Alignment;

struct Word {
  std::string_view text;
  ImFont* font;
  ImU32 color;
  float width;
  bool space;  // a run of spaces: dropped at the start of a wrapped line
  bool newline;
};

float widthOf(ImFont* font, float pixels, std::string_view text) {
  return font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

float horizontalShare(Alignment a) {
  switch (a) {
    case Alignment::TopLeft:
    case Alignment::Left:
    case Alignment::BottomLeft: return 0.0f;
    case Alignment::Top:
    case Alignment::Center:
    case Alignment::Bottom: return 0.5f;
    default: return 1.0f;
  }
}

float verticalShare(Alignment a) {
  switch (a) {
    case Alignment::TopLeft:
    case Alignment::Top:
    case Alignment::TopRight: return 0.0f;
    case Alignment::Left:
    case Alignment::Center:
    case Alignment::Right: return 0.5f;
    default: return 1.0f;
  }
}

}  // namespace

ImU32 toImColor(eng::Vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                               std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

TextBlock layOutText(const std::vector<eng::ui::TextRun>& runs, float pixels, ImVec2 boxMin, ImVec2 boxSize,
                     Alignment alignment, const FontPicker& font) {
  // Words: maximal pieces of one run without spaces, the spaces between them, line breaks.
  std::vector<Word> words;
  for (const eng::ui::TextRun& run : runs) {
    ImFont* f = font(run.bold);
    const ImU32 color = toImColor(run.color);
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest[0] == '\n') {
        words.push_back({rest.substr(0, 1), f, color, 0.0f, false, true});
        rest.remove_prefix(1);
        continue;
      }
      const bool space = rest[0] == ' ';
      std::size_t n = 0;
      while (n < rest.size() && rest[n] != '\n' && (rest[n] == ' ') == space) ++n;
      const std::string_view piece = rest.substr(0, n);
      words.push_back({piece, f, color, widthOf(f, pixels, piece), space, false});
      rest.remove_prefix(n);
    }
  }

  struct Line {
    std::size_t first = 0, last = 0;  // words [first, last)
    float width = 0.0f;
  };
  std::vector<Line> lines(1);
  const float wrap = std::max(boxSize.x, 1.0f);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    Line& line = lines.back();
    if (w.newline) {
      line.last = i;
      lines.push_back(Line{i + 1, i + 1, 0.0f});
      continue;
    }
    if (!w.space && line.width > 0.0f && line.width + w.width > wrap) {
      // Trailing spaces do not count towards the broken line's width.
      std::size_t end = i;
      while (end > line.first && words[end - 1].space) line.width -= words[--end].width;
      line.last = end;
      lines.push_back(Line{i, i, 0.0f});
    }
    Line& current = lines.back();
    if (w.space && current.width == 0.0f && current.first == i && lines.size() > 1) {
      current.first = current.last = i + 1;  // no leading spaces on a wrapped line
      continue;
    }
    current.width += w.width;
    current.last = i + 1;
  }

  const float lineHeight = pixels * 1.2f;
  TextBlock block;
  block.size.y = lineHeight * static_cast<float>(lines.size());
  for (const Line& l : lines) block.size.x = std::max(block.size.x, l.width);
  const float top = boxMin.y + (boxSize.y - block.size.y) * verticalShare(alignment);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = boxMin.x + (boxSize.x - l.width) * horizontalShare(alignment);
    const float y = top + lineHeight * static_cast<float>(li) + (lineHeight - pixels) * 0.5f;
    for (std::size_t i = l.first; i < l.last; ++i) {
      const Word& w = words[i];
      if (w.newline) continue;
      if (!w.space) block.pieces.push_back({w.text, w.font, w.color, ImVec2(x, y)});
      x += w.width;
    }
  }
  return block;
}

}  // namespace app
