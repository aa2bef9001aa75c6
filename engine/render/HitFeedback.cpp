#include "engine/render/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace eng {

namespace {

// 1 at the start, falling to 0 at the end (eased, so the end does not snap).
float fade(double now, double start, float seconds) {
  const double t = (now - start) / seconds;
  if (t < 0.0 || t >= 1.0) return 0.0f;
  const float left = 1.0f - static_cast<float>(t);
  return left * left;
}

}  // namespace

void HitFeedback::struck(const GameObject& target, double now) {
  std::erase_if(flashes_, [&](const Flash& f) { return f.target == &target || now - f.start >= kFlashSeconds; });
  flashes_.push_back(Flash{&target, now});
}

void HitFeedback::hurt(double now) { hurtStart_ = now; }

void HitFeedback::shake(double now, float strength) {
  // A second shake during one keeps the stronger of what is left and what comes.
  const float left = shakeStrength_ * fade(now, shakeStart_, kShakeSeconds);
  shakeStart_ = now;
  shakeStrength_ = std::max(left, strength);
}

void HitFeedback::clear() { *this = HitFeedback{}; }

float HitFeedback::flashOf(const GameObject& target, double now) const {
  for (const Flash& f : flashes_)
    if (f.target == &target) return fade(now, f.start, kFlashSeconds);
  return 0.0f;
}

bool HitFeedback::anyFlash(double now) const {
  return std::any_of(flashes_.begin(), flashes_.end(),
                     [&](const Flash& f) { return fade(now, f.start, kFlashSeconds) > 0.0f; });
}

float HitFeedback::hurtEdge(double now) const { return fade(now, hurtStart_, kHurtSeconds); }

Vec3 HitFeedback::shakeOffset(double now, Quat eyeRotation) const {
  const float amount = shakeStrength_ * fade(now, shakeStart_, kShakeSeconds) * kShakeReach;
  if (amount <= 0.0f) return Vec3(0.0f);
  // Two frequencies that do not beat together, so the view wobbles rather than swings.
  const float t = static_cast<float>(now - shakeStart_);
  const float x = std::sin(t * 71.0f), y = std::sin(t * 53.0f + 1.3f);
  return eyeRotation * Vec3(x * amount, y * amount, 0.0f);
}

HitFeedback* hitFeedback(const Engine& engine) { return engine.service<HitFeedback>(); }

}  // namespace eng
