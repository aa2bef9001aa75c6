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
    const Vec4 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
    const Vec4 p = toMap * corner;
    box.add(Vec3(p) / p.w);
  }
  return box;
}

MapBox mapBoxOfPoints(const Mat4& worldToMap, const std::vector<Vec3>& points) {
  MapBox box;
  for (const Vec3& w : points) {
    const Vec4 p = worldToMap * Vec4(w, 1.0f);
    box.add(Vec3(p) / p.w);
  }
  return box;
}

void planeInView(const Mat4& model, const Mat4& clip, Vec2 ndcLow, Vec2 ndcHigh, std::vector<Vec3>& out) {
  struct Corner {
    Vec4 clip;
    Vec3 world;
  };
  // Four corners, and at most one more for each plane cut.
  using Polygon = std::array<Corner, 10>;
  Polygon poly{}, next{};
  std::size_t count = 0;
  for (const Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)}) {
    const Vec3 world = Vec3(model * Vec4(c.x, 0.0f, c.y, 1.0f));
    poly[count++] = {clip * Vec4(world, 1.0f), world};
  }
  // Inside where dot(plane, clip position) >= 0: the rectangle's four sides, near and far.
  const std::array<Vec4, 6> planes{Vec4(1, 0, 0, -ndcLow.x),  Vec4(-1, 0, 0, ndcHigh.x), Vec4(0, 1, 0, -ndcLow.y),
                                   Vec4(0, -1, 0, ndcHigh.y), Vec4(0, 0, 1, 1),          Vec4(0, 0, -1, 1)};
  for (const Vec4& plane : planes) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Corner& a = poly[i];
      const Corner& b = poly[(i + 1) % count];
      const float da = glm::dot(plane, a.clip), db = glm::dot(plane, b.clip);
      if (da >= 0.0f) next[kept++] = a;
      if ((da >= 0.0f) != (db >= 0.0f)) {
        const float t = da / (da - db);
        next[kept++] = {a.clip + (b.clip - a.clip) * t, a.world + (b.world - a.world) * t};
      }
    }
    poly.swap(next);
    count = kept;
    if (count == 0) break;
  }
  out.clear();
  for (std::size_t i = 0; i < count; ++i) out.push_back(poly[i].world);
}

void ShadowReach::reset(float reach) {
  reach_ = reach;
  nearestCaster_.fill(2.0f);
  farthestReceiver_.fill(-1.0f);
  sampled_ = MapBox{};
}

bool ShadowReach::cellsUnder(const MapBox& box, float widen, CellSpan& span) {
  if (box.empty()) return false;
  const float x0 = box.lo.x - widen, x1 = box.hi.x + widen, y0 = box.lo.y - widen, y1 = box.hi.y + widen;
  if (x1 < 0.0f || y1 < 0.0f || x0 > 1.0f || y0 > 1.0f) return false;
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
