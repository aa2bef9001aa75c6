/*
 * Splits text into characters and style tags in one left-to-right scan, then builds runs or plain
 * text from those tokens. tokenizeRichText lets a closing tag through only when one of its kind is
 * open, and parseRichText relies on this when it pops its colour stack. Token text is a view into
 * the caller's string, so tokens must not outlive it; runs and stripped text own copies.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <optional>

namespace eng::ui {

namespace {

using Kind = RichToken::Kind;

// Judges by the lead byte alone. A stray continuation byte, or a byte from 0xF8 up, has length 1,
// so a scan still moves on.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Vec4> hexColor(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  Vec4 c{1.0f};
  // Seven characters give i = 0..2 and leave alpha at 1; nine also fill alpha. In "#FF8000" the
  // pair 80 becomes 8 * 16 + 0 = 128, about 0.502.
  for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    const int hi = hexDigit(v[1 + i * 2]), lo = hexDigit(v[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return c;
}

// The tag at the start of `s` (which begins with '<'), if it is one we know.
std::optional<RichToken> tagAt(std::string_view s) {
  // The nearest '>' ends the candidate. If the name inside is unknown, the caller emits just the
  // '<' as a character and resumes after it, so a real tag further on is still found.
  const std::size_t close = s.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view whole = s.substr(0, close + 1);
  const std::string_view inner = s.substr(1, close - 1);
  RichToken t;
  t.text = whole;
  if (inner == "b") t.kind = Kind::BoldOpen;
  else if (inner == "/b") t.kind = Kind::BoldClose;
  else if (inner == "i") t.kind = Kind::ItalicOpen;
  else if (inner == "/i") t.kind = Kind::ItalicClose;
  else if (inner == "/color") t.kind = Kind::ColorClose;
  else if (inner.substr(0, 6) == "color=") {
    auto c = hexColor(inner.substr(6));
    if (!c) return std::nullopt;
    t.kind = Kind::ColorOpen;
    t.color = *c;
  } else {
    return std::nullopt;
  }
  return t;
}

}  // namespace

std::vector<RichToken> tokenizeRichText(std::string_view text, bool tags) {
  std::vector<RichToken> out;
  int colorDepth = 0, boldDepth = 0, italicDepth = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (tags && text[i] == '<') {
      if (auto t = tagAt(text.substr(i))) {
        int* depth = nullptr;
        bool opens = false;
        switch (t->kind) {
          case Kind::ColorOpen: depth = &colorDepth, opens = true; break;
          case Kind::ColorClose: depth = &colorDepth; break;
          case Kind::BoldOpen: depth = &boldDepth, opens = true; break;
          case Kind::BoldClose: depth = &boldDepth; break;
          case Kind::ItalicOpen: depth = &italicDepth, opens = true; break;
          case Kind::ItalicClose: depth = &italicDepth; break;
          case Kind::Char: break;
        }
        // tagAt never returns the Char kind, so depth is set here. Depths are counted per kind, so
        // overlapping bold and italic are accepted; a close at depth 0 falls through and is read
        // character by character.
        if (opens || *depth > 0) {
          *depth += opens ? 1 : -1;
          out.push_back(*t);
          i += t->text.size();
          continue;
        }
      }
    }
    // A sequence cut off by the end of the text is shortened to the bytes that remain.
    const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(RichToken{Kind::Char, text.substr(i, n), Vec4(1.0f)});
    i += n;
  }
  return out;
}

std::vector<TextRun> parseRichText(std::string_view text, Vec4 baseColor, bool baseBold) {
  std::vector<TextRun> runs;
  // The base colour stays at the bottom, so back() is valid even after the last colour closes.
  std::vector<Vec4> colors{baseColor};
  int bold = 0, italic = 0;
  for (const RichToken& t : tokenizeRichText(text)) {
    switch (t.kind) {
      case Kind::ColorOpen: colors.push_back(t.color); break;
      case Kind::ColorClose: colors.pop_back(); break;
      case Kind::BoldOpen: ++bold; break;
      case Kind::BoldClose: --bold; break;
      case Kind::ItalicOpen: ++italic; break;
      case Kind::ItalicClose: --italic; break;
      case Kind::Char: {
        const TextRun style{{}, colors.back(), baseBold || bold > 0, italic > 0};
        if (runs.empty() || runs.back().color != style.color || runs.back().bold != style.bold ||
            runs.back().italic != style.italic)
          runs.push_back(style);
        runs.back().text += t.text;
        break;
      }
    }
  }
  return runs;
}

std::string stripRichText(std::string_view text) {
  std::string out;
  for (const RichToken& t : tokenizeRichText(text))
    if (!t.isTag()) out += t.text;
  return out;
}

// Steps as the tokenizer does with tags off, so the characters of a tag are counted too.
std::size_t countCharacters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n)
    i += std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
  return n;
}

}  // namespace eng::ui
