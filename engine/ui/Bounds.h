#pragma once
// An axis-aligned rectangle: min is the bottom-left corner, max the top-right one.
#include "engine/Math.h"

namespace eng::ui {

struct Bounds {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  // Edges count as inside.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Bounds&) const = default;
};

}  // namespace eng::ui
