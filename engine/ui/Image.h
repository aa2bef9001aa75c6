#pragma once
// A picture or a plain coloured panel: a sprite by name, a colour, an opacity that can
// cross-fade over game time, and a fill fraction drawn from one side (or round, clockwise
// from the top) so bars and timers need no picture of their own.
//
// The drawn alpha is colour alpha x opacity. An image is a hit target for pointers unless
// `hitTarget` is off, so a panel blocks what lies under it.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/ui/Bounds.h"

namespace eng::ui {

// A picture by name; the front end maps names to textures. Empty: a plain colour.
struct Sprite {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

class Image : public Component {
 public:
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  Vec4 color() const { return color_; }
  void setColor(Vec4 c) { color_ = c; }

  // Now, during a cross-fade included.
  float opacity() const;
  // At once; ends a cross-fade.
  void setOpacity(float opacity);
  // From the current opacity to `target` over `seconds` of game time (at once when 0 or less).
  void crossFadeOpacity(float target, float seconds);
  bool fading() const;

  // In 0..1: values outside are held at the nearer end.
  float fill() const;
  void setFill(float fill) { fill_ = fill; }
  FillDirection fillDirection() const { return fillDirection_; }
  void setFillDirection(FillDirection d) { fillDirection_ = d; }

  bool hitTarget() const { return hitTarget_; }
  void setHitTarget(bool on) { hitTarget_ = on; }

  // Colour with its alpha multiplied by the opacity.
  Vec4 drawColor() const;
  // The filled part of `full` for the straight fill directions (all of it for Radial).
  Bounds filledPart(const Bounds& full) const;

  static void reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite_)
        .field("color", &Image::color_)
        .field("opacity", &Image::opacity_)
        .field("fill", &Image::fill_)
        .field("fillDirection", &Image::fillDirection_)
        .field("hitTarget", &Image::hitTarget_);
  }

 private:
  double now() const;

  Sprite sprite_;
  Vec4 color_{1.0f};
  float opacity_ = 1.0f;
  float fill_ = 1.0f;
  FillDirection fillDirection_ = FillDirection::LeftToRight;
  bool hitTarget_ = true;
  // The cross-fade in progress (opacity_ is its target).
  bool fading_ = false;
  float fadeFrom_ = 1.0f;
  double fadeStart_ = 0.0;
  float fadeSeconds_ = 0.0f;
};

}  // namespace eng::ui

namespace eng {
// A sprite name, or null for none.
template <> struct FieldCodec<ui::Sprite> { static bool load(ui::Sprite& v, const Json& j, LoadContext& ctx); };
// "leftToRight", "rightToLeft", "bottomToTop", "topToBottom" or "radial".
template <> struct FieldCodec<ui::FillDirection> {
  static bool load(ui::FillDirection& v, const Json& j, LoadContext& ctx);
};
}  // namespace eng
