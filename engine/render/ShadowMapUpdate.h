#pragma once
// What of the sun's shadow map must be drawn again this frame. While the sun's view stays put
// (the eye at rest), the map only changes where a caster moved: under where it was and where
// it is. Everywhere else last frame's depth is what drawing it again would give, to the bit,
// since the same triangles write the same depth.
#include <vector>

#include "engine/Math.h"
#include "engine/render/FrameGather.h"

namespace eng {

// Texels of the map, x and y from its first row and column.
struct MapRegion {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  // Less than the whole of a map `mapSize` texels wide: a partial redraw.
  bool partOf(int mapSize) const { return width < mapSize || height < mapSize; }
};

// Whether a unit-mesh part placed by `model` can write inside `region` of the map: what
// cannot is left out of a partial redraw.
bool casterReaches(const Mat4& sunClip, const Mat4& model, const MapRegion& region, int mapSize);

class ShadowMapUpdate {
 public:
  // The region to clear and draw again for this frame's items under the sun's clip matrix
  // (orthographic, depth -1..1) in a map `mapSize` texels wide: the whole map when the sun,
  // the map or the list of items changed, nothing when no caster moved. The caller draws it;
  // from then on the map is taken to hold this frame.
  MapRegion next(const std::vector<DrawItem>& items, const Mat4& sunClip, int mapSize);
  // The map no longer holds what was last drawn (resized, or drawn by someone else).
  void forget() { drawn_ = false; }

 private:
  std::vector<DrawItem> last_;
  Mat4 lastSun_{0.0f};
  int lastSize_ = 0;
  bool drawn_ = false;
};

}  // namespace eng
