/*
 * Breaks styled text into lines that fit a box and gives each word its position. The runs are
 * first cut into words, spaces and line breaks, then gathered greedily into lines, and placed
 * last, since alignment needs the finished widths and the number of lines. The pieces returned are
 * views into the caller's runs, not copies.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng::ui {

namespace {

// One piece of a run: "ab  cd\n" gives "ab", two spaces as one piece, "cd" and the break. `run`
// leads back to the style.
struct Word {
  std::string_view text;
  std::size_t run;
  float width;
  bool space;  // a run of spaces: dropped at the start of a wrapped line
  bool newline;
};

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

TextLines layOutLines(const std::vector<TextRun>& runs, float pixels, Vec2 boxMin, Vec2 boxSize, Alignment alignment,
                      const TextWidth& width) {
  // Words: maximal pieces of one run without spaces, the spaces between them, line breaks.
  std::vector<Word> words;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::string_view rest = runs[r].text;
    while (!rest.empty()) {
      if (rest[0] == '\n') {
        words.push_back({rest.substr(0, 1), r, 0.0f, false, true});
        rest.remove_prefix(1);
        continue;
      }
      const bool space = rest[0] == ' ';
      std::size_t n = 0;
      while (n < rest.size() && rest[n] != '\n' && (rest[n] == ' ') == space) ++n;
      const std::string_view piece = rest.substr(0, n);
      words.push_back({piece, r, width(piece, runs[r].bold), space, false});
      rest.remove_prefix(n);
    }
  }

  struct Line {
    std::size_t first = 0, last = 0;  // words [first, last)
    float width = 0.0f;
  };
  // There is one line from the start, so empty text still has the height of a line.
  std::vector<Line> lines(1);
  // At least 1, so a box with no width or a negative one still has a usable limit.
  const float wrap = std::max(boxSize.x, 1.0f);
  TextLines out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    Line& line = lines.back();
    if (w.newline) {
      line.last = i;
      lines.push_back(Line{i + 1, i + 1, 0.0f});
      continue;
    }
    if (!w.space && w.width > wrap) out.wordTooWide = true;
    // The line must already have width: a word too wide for the box stays on an empty line instead
    // of leaving a blank one above it.
    if (!w.space && line.width > 0.0f && line.width + w.width > wrap) {
      // Trailing spaces do not count towards the broken line's width.
      std::size_t end = i;
      while (end > line.first && words[end - 1].space) line.width -= words[--end].width;
      line.last = end;
      lines.push_back(Line{i, i, 0.0f});
    }
    // Fetched again, because the push_back above may have moved the lines and left `line`
    // dangling.
    Line& current = lines.back();
    // A wrap starts its line at a word, so this meets spaces after an explicit break. The first
    // line keeps its leading spaces.
    if (w.space && current.width == 0.0f && current.first == i && lines.size() > 1) {
      current.first = current.last = i + 1;  // no leading spaces on a wrapped line
      continue;
    }
    current.width += w.width;
    current.last = i + 1;
  }

  const float lineHeight = pixels * kLineSpacing;
  out.size.y = lineHeight * static_cast<float>(lines.size());
  for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);
  // Two lines at 20 pixels are 48 high; centred in a box of 100 they start 26 below its top. Text
  // taller than the box gives a negative remainder and sticks out.
  const float top = boxMin.y + (boxSize.y - out.size.y) * verticalShare(alignment);
  out.origin = Vec2(boxMin.x + (boxSize.x - out.size.x) * horizontalShare(alignment), top);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = boxMin.x + (boxSize.x - l.width) * horizontalShare(alignment);
    // The extra line spacing is split above and below: at 20 pixels a line is 24 high and its
    // words start 2 down.
    const float y = top + lineHeight * static_cast<float>(li) + (lineHeight - pixels) * 0.5f;
    for (std::size_t i = l.first; i < l.last; ++i) {
      const Word& w = words[i];
      if (w.newline) continue;
      if (!w.space) out.pieces.push_back({w.text, w.run, Vec2(x, y), w.width});
      x += w.width;
    }
  }
  return out;
}

}  // namespace eng::ui
