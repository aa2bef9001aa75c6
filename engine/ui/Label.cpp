/*
 * Turns a label's text into styled runs on demand and keeps them until an input changes. The
 * inputs are compared with the values last parsed instead of being tracked by a flag, so setters
 * and tweens can simply write the fields.
 */
#include "engine/ui/Label.h"

#include "engine/Engine.h"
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

const std::vector<TextRun>& Label::runs() const {
  // Font size and alignment are not compared because the runs do not depend on them. The reference
  // returned is to the same vector each time, and the next parse replaces its contents.
  if (parsed_ && parsedText_ == text_ && parsedColor_ == color_ && parsedRich_ == richText_ && parsedBold_ == bold_)
    return runs_;
  if (richText_) {
    runs_ = parseRichText(text_, color_, bold_);
  } else {
    runs_.clear();
    // Empty text gives no runs at all, not one empty run.
    if (!text_.empty()) runs_.push_back(TextRun{text_, color_, bold_, false});
  }
  parsedText_ = text_;
  parsedColor_ = color_;
  parsedRich_ = richText_;
  parsedBold_ = bold_;
  parsed_ = true;
  return runs_;
}

std::string Label::plainText() const { return richText_ ? stripRichText(text_) : text_; }

RoutineId Label::tweenText(std::string target, float seconds, TextTweenOptions options) {
  // The ui:: is needed, as the plain name would find this member function. Each step writes text_
  // directly, and the next runs() notices the difference.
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
