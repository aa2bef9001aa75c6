#pragma once
// Where a banner sits: the standard 320 x 50 strip of a 360 x 640 phone screen, scaled with the
// screen's height and centred on its bottom edge. The front ends draw it there, and the
// interface is laid out to leave that strip free.
#include <algorithm>

#include "engine/Math.h"
#include "engine/ui/Bounds.h"

namespace eng {

inline constexpr float kBannerWidth = 320.0f, kBannerHeight = 50.0f, kBannerReferenceHeight = 640.0f;

// Screen pixels, origin at the bottom left.
inline ui::Bounds bannerBounds(Vec2 screen) {
  const float unit = std::max(screen.y / kBannerReferenceHeight, 0.25f);
  const float width = std::min(kBannerWidth * unit, screen.x);
  const float centre = screen.x * 0.5f;
  return ui::Bounds{Vec2(centre - width * 0.5f, 0.0f), Vec2(centre + width * 0.5f, kBannerHeight * unit)};
}

}  // namespace eng
