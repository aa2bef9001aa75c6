/*
 * Turns a pointer position into a direction kept in input_ and moves the handle to match. Presses
 * and drags arrive through follow(), a release through set() with zero. Snapping is applied only
 * when horizontal() or vertical() is read, so the handle shows the unsnapped push.
 */
#include "engine/ui/Stick.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/NamedEnum.h"

namespace eng::ui {

namespace {
constexpr std::array<EnumName<StickAxes>, 3> kAxesNames{
    {{"both", StickAxes::Both}, {"horizontal", StickAxes::Horizontal}, {"vertical", StickAxes::Vertical}}};
constexpr float kSnapSector = 0.38268343f;  // sin(22.5 degrees)
}  // namespace

void Stick::follow(Vec2 p) {
  const Rect* r = rect();
  if (!r) return;
  const Bounds b = r->screenBounds();
  const Vec2 half = b.size() * 0.5f;
  Vec2 v{half.x > 0 ? (p.x - b.centre().x) / half.x : 0.0f, half.y > 0 ? (p.y - b.centre().y) / half.y : 0.0f};
  // The unused axis is dropped before the length is taken, so movement along it cannot lift a push
  // over the dead zone.
  if (axes_ == StickAxes::Horizontal) v.y = 0.0f;
  if (axes_ == StickAxes::Vertical) v.x = 0.0f;
  const float length = glm::length(v);
  if (length > 1.0f) v /= length;
  if (length < deadZone_) v = Vec2(0.0f);
  set(v);
}

void Stick::set(Vec2 input) {
  input_ = input;
  if (!alive(handle_)) return;
  const Rect* r = rect();
  // Offsets are in reference units, hence layout() here where follow() works in screen pixels.
  const Vec2 half = r ? r->layout().size() * 0.5f : Vec2(0.0f);
  handle_->setOffset(input * half * handleRange_);
}

float Stick::snapped(float value, float other) const {
  if (value == 0.0f) return 0.0f;
  // For a push of (0.3, 0.9) the limit is about 0.949 * 0.383 = 0.363, so snapped x reads 0 and
  // snapped y reads 1.
  if (axes_ == StickAxes::Both && std::fabs(value) <= std::sqrt(value * value + other * other) * kSnapSector)
    return 0.0f;
  return value > 0.0f ? 1.0f : -1.0f;
}

float Stick::horizontal() const { return snapX_ ? snapped(input_.x, input_.y) : input_.x; }
float Stick::vertical() const { return snapY_ ? snapped(input_.y, input_.x) : input_.y; }

}  // namespace eng::ui

namespace eng {
bool FieldCodec<ui::StickAxes>::load(ui::StickAxes& v, const Json& j, LoadContext& ctx) {
  return ui::loadNamedEnum(v, j, ctx, ui::kAxesNames);
}
}  // namespace eng
