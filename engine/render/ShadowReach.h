#pragma once
// Where the sun's shadows can fall, worked out before drawing so that neither pass does work
// no pixel shows: a surface with no caster in front of it (seen from the sun) needs no samples
// of the shadow map, and a caster whose shadow falls on no sampling surface need not be drawn
// into the map. Every answer errs on the side of "may": a surface said to be out of reach
// would have read "lit" from every sample.
//
// Boxes live in the shadow map's space: x and y its texture coordinates (0..1), z the depth it
// stores (0 nearest the sun, 1 at the far end).
#include <array>
#include <cstddef>

#include "engine/Math.h"

namespace eng {

struct MapBox {
  Vec3 lo{1e30f}, hi{-1e30f};
  bool empty() const { return lo.x > hi.x; }
  void add(Vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// The box of a unit-mesh part placed by `model` (its unit cube's eight corners);
// `worldToMap` takes world points into map space.
MapBox mapBoxOfPart(const Mat4& worldToMap, const Mat4& model);

// A convex polygon as a view sees it: each corner in clip space and on the shadow map.
struct ViewPolygon {
  static constexpr std::size_t kMostCorners = 12;  // four, and one more for each cut
  std::array<Vec4, kMostCorners> clip{};
  std::array<Vec3, kMostCorners> map{};
  std::size_t count = 0;
  bool empty() const { return count == 0; }
  MapBox mapBox() const;
  // Bounds in normalised device coordinates along x (0) or y (1).
  Vec2 screenBounds(int axis) const;
};

// The unit plane placed by `model` as `clip` (a view-projection with depth -1..1) sees it
// between its near and far planes; `worldToMap` takes world points onto the shadow map.
ViewPolygon planeInView(const Mat4& model, const Mat4& clip, const Mat4& worldToMap);
// The part of `polygon` on screen between `low` and `high` (normalised device coordinates)
// along x (axis 0) or y (axis 1).
ViewPolygon cutToBand(const ViewPolygon& polygon, int axis, float low, float high);

class ShadowReach {
 public:
  // Forgets everything. `reach` is how far, in map coordinates, a pixel's samples lie from
  // the point the pixel shows.
  void reset(float reach);
  void addCaster(const MapBox& caster);
  // Whether a caster added may stand between the sun and a point of `receiver` (or of its
  // samples' reach). False too for a receiver wholly off the map, which reads "lit" anyway.
  bool mayShadow(const MapBox& receiver) const;
  // A surface that will sample the map.
  void addReceiver(const MapBox& receiver);
  // Whether `caster` may fall on a receiver added.
  bool fallsOnReceiver(const MapBox& caster) const;
  // The part of the map the receivers added sample (empty when none).
  const MapBox& sampled() const { return sampled_; }

 private:
  static constexpr int kCells = 128;  // per side of the map
  struct CellSpan {
    int x0, y0, x1, y1;
  };
  // The cells under a box widened by `widen`; false when it lies wholly off the map.
  static bool cellsUnder(const MapBox& box, float widen, CellSpan& span);

  float reach_ = 0.0f;
  // Per cell: the depth of the nearest caster over it, the farthest receiver sampling it.
  std::array<float, kCells * kCells> nearestCaster_{}, farthestReceiver_{};
  MapBox sampled_;
};

}  // namespace eng
