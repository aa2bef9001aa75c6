#pragma once
// Rich text: a label's text with style tags, parsed into runs of one colour and style.
//
//   <color=#RRGGBB>..</color>   <color=#RRGGBBAA>..</color>   (quotes around the value allowed)
//   <b>..</b>   <i>..</i>
//
// Tags nest. A closing tag with no open tag of its kind, and anything else between angle
// brackets, is ordinary text; a tag left open runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng::ui {

struct TextRun {
  std::string text;
  Vec4 color{1.0f};
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// A piece of rich text: one character (a whole UTF-8 sequence) or one recognised tag.
struct RichToken {
  enum class Kind { Char, ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose };
  Kind kind = Kind::Char;
  std::string_view text;  // as written
  Vec4 color{1.0f};       // ColorOpen only
  bool isTag() const { return kind != Kind::Char; }
};

// With `tags` false every byte sequence is a character and nothing is a tag.
std::vector<RichToken> tokenizeRichText(std::string_view text, bool tags = true);
// Adjacent characters of the same style share a run; an empty text has no runs.
std::vector<TextRun> parseRichText(std::string_view text, Vec4 baseColor, bool baseBold = false);
// The text without its tags.
std::string stripRichText(std::string_view text);
// Characters (not bytes) of a UTF-8 text.
std::size_t countCharacters(std::string_view text);

}  // namespace eng::ui
