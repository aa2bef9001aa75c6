/*
 * Keeps a slider's number within its range and converts it both ways: a screen point becomes a
 * value, and the value becomes anchors for the fill and the handle. Changes pass through held()
 * and then showValue(), so the parts on screen follow the number. Only setValue notifies; loading
 * and range changes settle the value silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

namespace {
constexpr std::array<EnumName<SliderDirection>, 4> kDirectionNames{{{"leftToRight", SliderDirection::LeftToRight},
                                                                    {"rightToLeft", SliderDirection::RightToLeft},
                                                                    {"bottomToTop", SliderDirection::BottomToTop},
                                                                    {"topToBottom", SliderDirection::TopToBottom}}};
}

// NaN and infinities become min. The upper bound is never below min, because std::clamp requires
// ordered bounds and onCreate may not have corrected max yet.
float Slider::held(float v) const {
  if (!std::isfinite(v)) v = min_;
  v = std::clamp(v, min_, std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setValueSilently(float v) {
  value_ = held(v);
  showValue();
}

void Slider::setValue(float v) {
  const float next = held(v);
  // Compared after holding: with whole numbers, 3.4 on a slider at 3 notifies nobody.
  if (next == value_) return;
  setValueSilently(next);
  // A copy, so a bound call that changes onChange_ does not upset the loop.
  const std::vector<BoundCall> calls = onChange_;
  for (const BoundCall& c : calls) c.call(scene().log());
  listeners_.call(value_);
}

void Slider::setRange(float min, float max) {
  min_ = min;
  max_ = std::max(min, max);
  // A narrower range can move the value without notice: 8 becomes 5 in 0..5.
  setValueSilently(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

float Slider::valueAt(Vec2 p) const {
  const Rect* r = rect();
  if (!r) return value_;
  const Bounds b = r->screenBounds();
  const Vec2 size = b.size();
  float t = 0.0f;
  switch (direction_) {
    case SliderDirection::LeftToRight: t = size.x > 0 ? (p.x - b.min.x) / size.x : 0.0f; break;
    // From x 100 to 300, a press at 250 gives (300 - 250) / 200 = 0.25.
    case SliderDirection::RightToLeft: t = size.x > 0 ? (b.max.x - p.x) / size.x : 0.0f; break;
    case SliderDirection::BottomToTop: t = size.y > 0 ? (p.y - b.min.y) / size.y : 0.0f; break;
    case SliderDirection::TopToBottom: t = size.y > 0 ? (b.max.y - p.y) / size.y : 0.0f; break;
  }
  return held(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::showValue() {
  const float t = normalizedValue();
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (alive(fill_)) {
    Vec2 lo = fill_->anchorMin(), hi = fill_->anchorMax();
    // At t = 0.25 a reversed fill spans 0.75..1, a plain one 0..0.25; the cross axis keeps its
    // anchors.
    lo[axis] = reversed ? 1.0f - t : 0.0f;
    hi[axis] = reversed ? 1.0f : t;
    fill_->setAnchors(lo, hi);
  }
  if (alive(handle_)) {
    Vec2 lo = handle_->anchorMin(), hi = handle_->anchorMax();
    lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
    handle_->setAnchors(lo, hi);
  }
}

void Slider::onCreate() {
  // Loading writes the fields directly, bypassing setRange, so the order of the bounds is checked
  // here.
  if (max_ < min_) {
    scene().log().warn("Slider on " + gameObject().path() + ": max " + std::to_string(max_) + " is below min " +
                       std::to_string(min_) + "; using max = min");
    max_ = min_;
  }
  setValueSilently(value_);
}

}  // namespace eng::ui

namespace eng {
bool FieldCodec<ui::SliderDirection>::load(ui::SliderDirection& v, const Json& j, LoadContext& ctx) {
  return ui::loadNamedEnum(v, j, ctx, ui::kDirectionNames);
}
}  // namespace eng
