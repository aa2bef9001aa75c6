/*
 * Collects triangles into one flat vertex and index list, then measures and fingerprints that
 * list. Each append takes the current vertex count as its base and adds it to its own indices, so
 * earlier indices stay valid and no two shapes share a vertex.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>

#include "engine/nav/Hash.h"

namespace eng {

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  const int base = vertexCount();
  for (const Vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addQuad(Vec2 min, Vec2 max, float y) {
  const int base = vertexCount();
  // The y of `min` and `max` is world z here. With this index order both normals point to +y.
  vertices.insert(vertices.end(), {min.x, y, min.y, max.x, y, min.y, max.x, y, max.y, min.x, y, max.y});
  indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void NavGeometry::addBox(Vec3 center, Vec3 h, Quat rotation) {
  const int base = vertexCount();
  for (int i = 0; i < 8; ++i) {
    // Corner 5 (binary 101), for example, is (+h.x, -h.y, +h.z) before the turn.
    const Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    const Vec3 p = center + rotation * corner;
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
  }
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
  static constexpr int kFaces[6][4] = {{0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1},
                                       {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : kFaces)
    indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

void NavGeometry::append(const NavGeometry& other) {
  const int base = vertexCount();
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (int i : other.indices) indices.push_back(base + i);
}

NavBounds NavGeometry::bounds() const {
  NavBounds b;
  if (vertices.size() < 3) return b;
  // Starting from the first vertex, not from zero, keeps the origin out of the box of geometry far
  // from it.
  b.min = b.max = Vec3{vertices[0], vertices[1], vertices[2]};
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec3 v{vertices[i], vertices[i + 1], vertices[i + 2]};
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

// Works on raw bytes, so the same triangles in another order get another fingerprint.
std::uint64_t NavGeometry::hash() const {
  Fnv1a h;
  h.add(vertices.data(), vertices.size() * sizeof(float));
  h.add(indices.data(), indices.size() * sizeof(int));
  return h.value();
}

}  // namespace eng
