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
#include <vector>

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
MapBox mapBoxOfPoints(const Mat4& worldToMap, const std::vector<Vec3>& points);

// The corners, in world space, of the part of a unit plane placed by `model` that `clip` (a
// view-projection with depth -1..1) shows inside the screen rectangle `ndcLow`..`ndcHigh` (in
// normalised device coordinates); `out` is empty when none of it is there.
void planeInView(const Mat4& model, const Mat4& clip, Vec2 ndcLow, Vec2 ndcHigh, std::vector<Vec3>& out);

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
