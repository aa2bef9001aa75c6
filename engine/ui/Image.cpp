/*
 * Works out what an image shows at the moment it is asked, with no update per frame. A cross-fade
 * is stored as a start value, a start time and a length, and opacity() derives the current value
 * from the scene clock. The drawing colour builds on that, while the fill only moves one edge of
 * the rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/NamedEnum.h"

namespace eng::ui {

namespace {
// Within this much of its end a fade counts as done, so summed frame times land on it.
constexpr double kEndSlack = 1e-6;
constexpr std::array<EnumName<FillDirection>, 5> kFillNames{{{"leftToRight", FillDirection::LeftToRight},
                                                             {"rightToLeft", FillDirection::RightToLeft},
                                                             {"bottomToTop", FillDirection::BottomToTop},
                                                             {"topToBottom", FillDirection::TopToBottom},
                                                             {"radial", FillDirection::Radial}}};
}  // namespace

double Image::now() const { return scene().clock().time; }

float Image::opacity() const {
  if (!fading_) return opacity_;
  const double elapsed = now() - fadeStart_;
  // fading_ is not cleared when a fade runs out; this test is what makes the target value hold
  // from then on.
  if (elapsed + kEndSlack >= fadeSeconds_) return opacity_;
  // A fade from 1 to 0 over 2 seconds gives 1 + (0 - 1) * 0.25 = 0.75 after half a second. The max
  // holds the start value should the clock read earlier than fadeStart_.
  return fadeFrom_ + (opacity_ - fadeFrom_) * static_cast<float>(std::max(0.0, elapsed / fadeSeconds_));
}

void Image::setOpacity(float opacity) {
  opacity_ = opacity;
  fading_ = false;
}

void Image::crossFadeOpacity(float target, float seconds) {
  // Must be read before opacity_ is overwritten: a fade that interrupts another then starts from
  // the value on show, without a jump.
  const float from = opacity();
  opacity_ = target;
  // A length of 0 or less never counts as fading, which also keeps the division in opacity() away
  // from zero.
  fading_ = seconds > 0.0f && from != target;
  fadeFrom_ = from;
  fadeStart_ = now();
  fadeSeconds_ = seconds;
}

bool Image::fading() const { return fading_ && now() + kEndSlack < fadeStart_ + fadeSeconds_; }

float Image::fill() const { return std::clamp(fill_, 0.0f, 1.0f); }

Vec4 Image::drawColor() const { return Vec4(color_.r, color_.g, color_.b, color_.a * opacity()); }

Bounds Image::filledPart(const Bounds& full) const {
  const float f = fill();
  const Vec2 s = full.size();
  Bounds b = full;
  // The edge opposite the starting side moves. For x from 100 to 300 and a fill of 0.25,
  // LeftToRight gives 100..150 and RightToLeft 250..300.
  switch (fillDirection_) {
    case FillDirection::LeftToRight: b.max.x = full.min.x + s.x * f; break;
    case FillDirection::RightToLeft: b.min.x = full.max.x - s.x * f; break;
    case FillDirection::BottomToTop: b.max.y = full.min.y + s.y * f; break;
    case FillDirection::TopToBottom: b.min.y = full.max.y - s.y * f; break;
    case FillDirection::Radial: break;
  }
  return b;
}

}  // namespace eng::ui

namespace eng {

bool FieldCodec<ui::Sprite>::load(ui::Sprite& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return true;
  }
  if (!j.is_string()) return ctx.fail("a sprite name or null");
  v.name = j.get<std::string>();
  return true;
}

bool FieldCodec<ui::FillDirection>::load(ui::FillDirection& v, const Json& j, LoadContext& ctx) {
  return ui::loadNamedEnum(v, j, ctx, ui::kFillNames);
}

}  // namespace eng
