/*
 * Turns a label's source text into coloured, styled runs, translated when the engine offers a
 * translator, and binds text tweens and alignment names to the label. The runs are cached with the
 * inputs they were made from, and each request compares those inputs with the current ones.
 * Setters and tweens therefore just write their fields, with no call to invalidate anything.
 */
#include "engine/ui/Label.h"

#include "engine/Engine.h"
#include "engine/text/Translator.h"
#include "engine/ui/NamedEnum.h"

namespace eng::ui {

namespace {
constexpr std::array<EnumName<Alignment>, 9> kAlignmentNames{{{"topLeft", Alignment::TopLeft},
                                                              {"top", Alignment::Top},
                                                              {"topRight", Alignment::TopRight},
                                                              {"left", Alignment::Left},
                                                              {"center", Alignment::Center},
                                                              {"right", Alignment::Right},
                                                              {"bottomLeft", Alignment::BottomLeft},
                                                              {"bottom", Alignment::Bottom},
                                                              {"bottomRight", Alignment::BottomRight}}};
}

const text::Translator* Label::translator() const {
  // An unattached label gets null here without engine() being asked, and callers then use the text
  // untranslated.
  return attached() ? engine().service<text::Translator>() : nullptr;
}

std::string Label::shownText() const {
  const auto* translator = this->translator();
  return translator ? translator->translate(text_) : text_;
}

const std::vector<TextRun>& Label::runs() const {
  const auto* translator = this->translator();
  // 0 is kept for having no translator, so a translator at revision 0 gives 1 and its arrival
  // still forces a new parse.
  const unsigned language = translator ? translator->revision() + 1 : 0;
  if (parsed_ && parsedText_ == text_ && parsedColor_ == color_ && parsedRich_ == richText_ && parsedBold_ == bold_ &&
      parsedLanguage_ == language)
    return runs_;
  const std::string shown = translator ? translator->translate(text_) : text_;
  if (richText_) {
    runs_ = parseRichText(shown, color_, bold_);
    // A text styled in parts with no entry of its own is translated a run at a time.
    if (translator && shown == text_ && runs_.size() > 1)
      for (TextRun& run : runs_) run.text = translator->translate(run.text);
  } else {
    runs_.clear();
    // An empty text yields no runs, as it does with rich text on.
    if (!shown.empty()) runs_.push_back(TextRun{shown, color_, bold_, false});
  }
  // The key holds the untranslated text, so a cache hit needs no translation; a language change
  // shows through the revision instead.
  parsedText_ = text_;
  parsedColor_ = color_;
  parsedRich_ = richText_;
  parsedBold_ = bold_;
  parsedLanguage_ = language;
  parsed_ = true;
  return runs_;
}

std::string Label::plainText() const { return richText_ ? stripRichText(text_) : text_; }

RoutineId Label::tweenText(std::string target, float seconds, TextTweenOptions options) {
  // Both callbacks capture this label and work on the source text, tags included, so each step
  // written is picked up by the next runs().
  return startRoutine(ui::tweenText(
      scene(), [this] { return text_; }, [this](const std::string& s) { text_ = s; }, std::move(target), seconds,
      std::move(options)));
}

}  // namespace eng::ui

namespace eng {
bool FieldCodec<ui::Alignment>::load(ui::Alignment& v, const Json& j, LoadContext& ctx) {
  return ui::loadNamedEnum(v, j, ctx, ui::kAlignmentNames);
}
}  // namespace eng
