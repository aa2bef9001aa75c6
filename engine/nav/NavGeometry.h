#pragma once
// Walkable geometry for building a navigation mesh: a world-space triangle list.
//
// Winding does not matter: a triangle counts as walkable when its slope, either side up, is
// within the agents' limit. Geometry from colliders is usually closed solids, whose downward
// faces are hidden under their tops anyway.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct NavBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> indices;     // three vertex indices per triangle

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool empty() const { return indices.empty(); }

  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // A flat rectangle at height `y` spanning [min.x, max.x] x [min.y, max.y] in x and z.
  void addQuad(Vec2 min, Vec2 max, float y);
  // A closed box (twelve triangles) centred at `center`, turned by `rotation`.
  void addBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat{1.0f, 0.0f, 0.0f, 0.0f});
  void append(const NavGeometry& other);

  NavBounds bounds() const;
  // Fingerprint of the exact vertex and index data (for the mesh cache).
  std::uint64_t hash() const;
};

}  // namespace eng
