#pragma once
// A line or block of text: its text, colour, font size (reference units), alignment in its
// rectangle, and whether tags in the text style it (rich text, on by default). runs() is the
// text as runs of one colour and style, what the front end draws and tests read.
//
// Labels are not hit targets unless `hitTarget` is on: a press on a button's label reaches
// the button.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextTween.h"

namespace eng::text {
class Translator;
}

namespace eng::ui {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Vec4 color() const { return color_; }
  void setColor(Vec4 c) { color_ = c; }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a) { alignment_ = a; }
  bool richText() const { return richText_; }
  void setRichText(bool on) { richText_ = on; }
  bool bold() const { return bold_; }
  void setBold(bool on) { bold_ = on; }
  bool hitTarget() const { return hitTarget_; }
  void setHitTarget(bool on) { hitTarget_ = on; }

  // The text in runs (one run in the label's colour when rich text is off), in the player's
  // language where the engine has a translator: what is drawn and measured.
  const std::vector<TextRun>& runs() const;
  // The text in the player's language (text() itself where there is no translation).
  std::string shownText() const;
  // The text as shown, without tags.
  std::string plainText() const;

  // Tweens this label's text to `target` over `seconds` of game time (a routine of the label).
  RoutineId tweenText(std::string target, float seconds, TextTweenOptions options = {});

  static void reflect(TypeBuilder<Label>& t) {
    t.field("text", &Label::text_)
        .field("color", &Label::color_)
        .field("fontSize", &Label::fontSize_)
        .field("alignment", &Label::alignment_)
        .field("richText", &Label::richText_)
        .field("bold", &Label::bold_)
        .field("hitTarget", &Label::hitTarget_);
  }

 private:
  const text::Translator* translator() const;

  std::string text_;
  Vec4 color_{0.0f, 0.0f, 0.0f, 1.0f};
  float fontSize_ = 24.0f;
  Alignment alignment_ = Alignment::Center;
  bool richText_ = true;
  bool bold_ = false;
  bool hitTarget_ = false;
  // runs() parses again only when what it depends on has changed.
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable Vec4 parsedColor_{-1.0f};
  mutable bool parsedRich_ = false, parsedBold_ = false, parsed_ = false;
  mutable unsigned parsedLanguage_ = 0;
};

}  // namespace eng::ui

namespace eng {
// "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight".
template <> struct FieldCodec<ui::Alignment> { static bool load(ui::Alignment& v, const Json& j, LoadContext& ctx); };
}  // namespace eng
