/*
 * Decides in shadow-map space which surfaces may be shadowed and which casters matter, by means of
 * a coarse grid of depths. After reset, casters must be added before mayShadow is asked, and
 * receivers before fallsOnReceiver is. The polygon functions clip a unit plane to the view or to a
 * screen band and carry its map positions along, so that the visible part alone can be boxed and
 * tested.
 */
#include "engine/render/ShadowReach.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Rounding of the depths compared here against those the map stores; the shadow test's own
// bias is far larger and errs the same way.
constexpr float kDepthSlack = 1e-4f;

}  // namespace

MapBox mapBoxOfPart(const Mat4& worldToMap, const Mat4& model) {
  const Mat4 toMap = worldToMap * model;
  MapBox box;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
    const Vec4 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
    const Vec4 p = toMap * corner;
    box.add(Vec3(p) / p.w);
  }
  return box;
}

namespace {

// The part of `in` where dot(plane, clip position) >= 0.
ViewPolygon cut(const ViewPolygon& in, const Vec4& plane) {
  ViewPolygon out;
  // One step can add two corners, a kept one and a crossing, so room for both is required before
  // it starts.
  for (std::size_t i = 0; i < in.count && out.count + 2 <= ViewPolygon::kMostCorners; ++i) {
    const std::size_t j = (i + 1) % in.count;
    const float da = glm::dot(plane, in.clip[i]), db = glm::dot(plane, in.clip[j]);
    if (da >= 0.0f) {
      out.clip[out.count] = in.clip[i];
      out.map[out.count++] = in.map[i];
    }
    // Ends on different sides put a new corner at the crossing: da = 3 and db = -1 give t = 0.75.
    // The differing signs also keep da - db from being zero.
    if ((da >= 0.0f) != (db >= 0.0f)) {
      // Clip and map positions are both linear in the world point, so one parameter serves.
      const float t = da / (da - db);
      out.clip[out.count] = in.clip[i] + (in.clip[j] - in.clip[i]) * t;
      out.map[out.count++] = in.map[i] + (in.map[j] - in.map[i]) * t;
    }
  }
  return out;
}

}  // namespace

MapBox ViewPolygon::mapBox() const {
  MapBox box;
  for (std::size_t i = 0; i < count; ++i) box.add(map[i]);
  return box;
}

Vec2 ViewPolygon::screenBounds(int axis) const {
  Vec2 b(1e30f, -1e30f);
  for (std::size_t i = 0; i < count; ++i) {
    // In front of the near plane w is positive.
    const float v = clip[i][axis] / clip[i].w;
    b = Vec2(std::min(b.x, v), std::max(b.y, v));
  }
  return b;
}

ViewPolygon planeInView(const Mat4& model, const Mat4& clip, const Mat4& worldToMap) {
  ViewPolygon p;
  for (const Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)}) {
    const Vec4 world = model * Vec4(c.x, 0.0f, c.y, 1.0f);
    const Vec4 onMap = worldToMap * world;
    p.clip[p.count] = clip * world;
    p.map[p.count++] = Vec3(onMap) / onMap.w;
  }
  p = cut(p, Vec4(0, 0, 1, 1));      // near
  return cut(p, Vec4(0, 0, -1, 1));  // far
}

// x / w >= low is tested as x - low * w >= 0, and x / w <= high as high * w - x >= 0. This holds
// only for positive w, so the polygon must already be cut at the near plane, as planeInView does.
ViewPolygon cutToBand(const ViewPolygon& polygon, int axis, float low, float high) {
  Vec4 above(0.0f), below(0.0f);
  above[axis] = 1.0f;
  above.w = -low;
  below[axis] = -1.0f;
  below.w = high;
  return cut(cut(polygon, above), below);
}

void ShadowReach::reset(float reach) {
  reach_ = reach;
  // For depths within 0..1 these values make an untouched cell answer no: 2 is behind any receiver
  // and -1 is in front of any caster.
  nearestCaster_.fill(2.0f);
  farthestReceiver_.fill(-1.0f);
  sampled_ = MapBox{};
}

bool ShadowReach::cellsUnder(const MapBox& box, float widen, CellSpan& span) {
  if (box.empty()) return false;
  const float x0 = box.lo.x - widen, x1 = box.hi.x + widen, y0 = box.lo.y - widen, y1 = box.hi.y + widen;
  if (x1 < 0.0f || y1 < 0.0f || x0 > 1.0f || y0 > 1.0f) return false;
  // With 128 cells, 0.5 falls in cell 64. An edge at exactly 1 would give 128, so it is clamped to
  // 127, as are the parts of a box that hang off the map.
  auto cell = [](float v) { return std::clamp(static_cast<int>(std::floor(v * kCells)), 0, kCells - 1); };
  span = {cell(x0), cell(y0), cell(x1), cell(y1)};
  return true;
}

void ShadowReach::addCaster(const MapBox& caster) {
  CellSpan s{};
  if (!cellsUnder(caster, 0.0f, s)) return;
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      float& nearest = nearestCaster_[static_cast<std::size_t>(y * kCells + x)];
      nearest = std::min(nearest, caster.lo.z);
    }
}

bool ShadowReach::mayShadow(const MapBox& receiver) const {
  CellSpan s{};
  // Wholly past the far end, or beside the map: every sample of it reads "lit".
  if (receiver.lo.z >= 1.0f || !cellsUnder(receiver, reach_, s)) return false;
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x)
      if (nearestCaster_[static_cast<std::size_t>(y * kCells + x)] < receiver.hi.z + kDepthSlack) return true;
  return false;
}

void ShadowReach::addReceiver(const MapBox& receiver) {
  CellSpan s{};
  if (!cellsUnder(receiver, reach_, s)) return;
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      float& farthest = farthestReceiver_[static_cast<std::size_t>(y * kCells + x)];
      farthest = std::max(farthest, receiver.hi.z);
    }
  MapBox widened = receiver;
  // Only x and y are limited to the map; the huge z limits leave depth alone. The early return
  // above ensures the widened box overlaps the map, so clamping cannot turn it inside out.
  widened.lo = glm::max(Vec3(widened.lo.x - reach_, widened.lo.y - reach_, widened.lo.z), Vec3(0.0f, 0.0f, -1e30f));
  widened.hi = glm::min(Vec3(widened.hi.x + reach_, widened.hi.y + reach_, widened.hi.z), Vec3(1.0f, 1.0f, 1e30f));
  sampled_.add(widened.lo);
  sampled_.add(widened.hi);
}

bool ShadowReach::fallsOnReceiver(const MapBox& caster) const {
  CellSpan s{};
  if (!cellsUnder(caster, 0.0f, s)) return false;
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x)
      if (caster.lo.z < farthestReceiver_[static_cast<std::size_t>(y * kCells + x)] + kDepthSlack) return true;
  return false;
}

}  // namespace eng
