/*
 * Finds the rectangle of the shadow map to redraw by comparing this frame's draw items, index by
 * index, with a stored copy of the last frame's. next grows a clip-space box over the old and new
 * places of each changed caster and rounds it outwards to texels; casterReaches tests a part
 * against such a region. Every call of next replaces the stored frame, so a returned region that
 * is not drawn is lost to later calls.
 */
#include "engine/render/ShadowMapUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Compares bits, not values: 0.0 and -0.0 count as different, which costs at most a needless
// redraw, and a NaN equals its own copy.
bool sameBits(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; }

// Colour is left out because it does not affect depth; two items that cast nothing match wherever
// they are.
bool sameForTheMap(const DrawItem& a, const DrawItem& b) {
  if (a.castShadows != b.castShadows) return false;
  return !a.castShadows || (a.mesh == b.mesh && sameBits(a.model, b.model));
}

// Where a part can write in the map's clip x, y: its unit cube's corners.
void growByPart(const Mat4& sunClip, const Mat4& model, Vec2& low, Vec2& high) {
  const Mat4 toClip = sunClip * model;
  for (int c = 0; c < 8; ++c) {
    const Vec4 p = toClip * Vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1.0f);
    low = glm::min(low, Vec2(p));
    high = glm::max(high, Vec2(p));
  }
}

void growByCaster(const Mat4& sunClip, const DrawItem& d, Vec2& low, Vec2& high) {
  if (d.castShadows) growByPart(sunClip, d.model, low, high);
}

float toTexel(float clip, int mapSize) { return (clip + 1.0f) * 0.5f * static_cast<float>(mapSize); }

}  // namespace

bool casterReaches(const Mat4& sunClip, const Mat4& model, const MapRegion& region, int mapSize) {
  Vec2 low(1e30f), high(-1e30f);
  growByPart(sunClip, model, low, high);
  // NaN corners fail every comparison below and so count as reaching.
  return !(toTexel(high.x, mapSize) < static_cast<float>(region.x) ||
           toTexel(low.x, mapSize) > static_cast<float>(region.x + region.width) ||
           toTexel(high.y, mapSize) < static_cast<float>(region.y) ||
           toTexel(low.y, mapSize) > static_cast<float>(region.y + region.height));
}

MapRegion ShadowMapUpdate::next(const std::vector<DrawItem>& items, const Mat4& sunClip, int mapSize) {
  const MapRegion whole{0, 0, mapSize, mapSize};
  const bool sameFrame = drawn_ && mapSize == lastSize_ && sameBits(sunClip, lastSun_) && items.size() == last_.size();
  Vec2 low(1e30f), high(-1e30f);
  if (sameFrame)
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!sameForTheMap(items[i], last_[i])) {
        // The old place must be cleared and the new one drawn. A part that has just stopped
        // casting still adds its old place.
        growByCaster(sunClip, last_[i], low, high);
        growByCaster(sunClip, items[i], low, high);
      }
  last_ = items;
  lastSun_ = sunClip;
  lastSize_ = mapSize;
  drawn_ = true;
  if (!sameFrame) return whole;
  // With no changed caster the box keeps its inverted start, low above high.
  if (!(low.x <= high.x && low.y <= high.y)) return {};
  if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y)) return whole;
  // Clip x, y -1..1 span the map; two texels more on each side for rounding.
  const float edge = static_cast<float>(mapSize) + 4.0f;
  // Clamping comes before the cast to int, which is undefined for values out of range. The limit
  // of 4 exceeds the margin of 2, so a box wholly off the map still comes out empty.
  const auto texel = [&](float clip) { return std::clamp(toTexel(clip, mapSize), -4.0f, edge); };
  const auto below = [&](float clip) { return static_cast<int>(std::floor(texel(clip))) - 2; };
  const auto above = [&](float clip) { return static_cast<int>(std::ceil(texel(clip))) + 2; };
  // In a 1024 map, clip x from 0 to 0.01 is texels 512 to 517.12, giving x0 = 510, x1 = 520 and a
  // width of 10.
  const int x0 = std::max(0, below(low.x)), y0 = std::max(0, below(low.y));
  const int x1 = std::min(mapSize, above(high.x)), y1 = std::min(mapSize, above(high.y));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
