/*
 * Derives the interface scale from the current screen and reference resolution at each call. Bad
 * level data only draws a warning at creation; the stored fields stay as they are, and scale()
 * substitutes or clamps each time.
 */
#include "engine/ui/Root.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Screen.h"

namespace eng::ui {

Vec2 screenSize(const Engine& engine) {
  const Screen* s = engine.service<Screen>();
  // The negated tests also catch NaN, which would slip past a <= 0 check.
  if (!s || !(s->size.x > 0.0f) || !(s->size.y > 0.0f)) return kDefaultScreenSize;
  return s->size;
}

Vec2 Root::usableReference() const {
  return reference_.x > 0.0f && reference_.y > 0.0f ? reference_ : kDefaultScreenSize;
}

float Root::scale() const {
  const Vec2 screen = screenSize(engine());
  const Vec2 ref = usableReference();
  const float m = std::clamp(match_, 0.0f, 1.0f);
  // A 2560 x 720 screen over a 1280 x 720 reference at match 0.5 gives exp(0.5 * ln 2), about
  // 1.41.
  const float logScale = (1.0f - m) * std::log(screen.x / ref.x) + m * std::log(screen.y / ref.y);
  return std::exp(logScale);
}

Vec2 Root::size() const { return screenSize(engine()) / scale(); }

void Root::onBeforeCreate() {
  if (!(reference_.x > 0.0f && reference_.y > 0.0f))
    scene().log().warn("UiRoot on " + gameObject().path() +
                       ": the reference resolution must be positive; using 1280 x 720");
  if (match_ < 0.0f || match_ > 1.0f)
    scene().log().warn("UiRoot on " + gameObject().path() + ": match must lie in 0..1; clamped");
}

}  // namespace eng::ui
