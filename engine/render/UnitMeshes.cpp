/*
 * Builds the unit meshes as indexed triangles and chooses a detail level from a part's size on
 * screen. makeUnitMesh picks the tessellation and calls one builder; the flat faces of cube and
 * plane go through addQuad, while sphere and cylinder compute their own rings. detailFor stands
 * apart from the building and works from the part's bounding sphere.
 */
#include "engine/render/UnitMeshes.h"

#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
struct Tessellation {
  int slices, stacks;
};
constexpr Tessellation kFine{24, 14};
constexpr Tessellation kCoarse{10, 6};

// u and v are half edges, so lengths of 0.5 give a unit face. Their order sets normal and winding
// together: swapping them turns the face round. Neither may be zero or parallel to the other, or
// the normal cannot be normalised. Each quad gets its own four vertices, which keeps cube edges
// sharp.
void addQuad(MeshData& m, Vec3 centre, Vec3 u, Vec3 v) {
  // Corners centre +- u +- v; the normal is cross(u, v).
  const Vec3 n = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, n});
  m.vertices.push_back({centre + u - v, n});
  m.vertices.push_back({centre + u + v, n});
  m.vertices.push_back({centre - u + v, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData cube() {
  MeshData m;
  const float h = 0.5f;
  addQuad(m, {h, 0, 0}, {0, h, 0}, {0, 0, h});   // +X
  addQuad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});  // -X
  addQuad(m, {0, h, 0}, {0, 0, h}, {h, 0, 0});   // +Y
  addQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});  // -Y
  addQuad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});   // +Z
  addQuad(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0});  // -Z
  return m;
}

MeshData sphere(Tessellation tess) {
  const int slices = tess.slices, stacks = tess.stacks;
  MeshData m;
  for (int st = 0; st <= stacks; ++st) {
    const float phi = kPi * static_cast<float>(st) / stacks;  // 0 at the top
    // The last vertex of a ring repeats the position of the first, so the index sl + 1 never has
    // to wrap. The fine sphere has 15 rings of 25 vertices, 375 in all.
    for (int sl = 0; sl <= slices; ++sl) {
      const float theta = 2.0f * kPi * static_cast<float>(sl) / slices;
      const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.vertices.push_back({n * 0.5f, n});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t st = 0; st < static_cast<std::uint32_t>(stacks); ++st)
    for (std::uint32_t sl = 0; sl < static_cast<std::uint32_t>(slices); ++sl) {
      // a and d lie on the upper ring, b and c below them. At the top pole a and d coincide, and
      // at the bottom b and c do, so the triangle that would have no area is skipped there.
      const std::uint32_t a = st * row + sl, b = a + row, c = b + 1, d = a + 1;
      // Going down a stack and round in +theta (from +X towards +Z) is outward-clockwise:
      // a -> d -> c turns outward-positive.
      if (st != 0) m.indices.insert(m.indices.end(), {a, d, b});
      if (st != static_cast<std::uint32_t>(stacks) - 1) m.indices.insert(m.indices.end(), {d, c, b});
    }
  return m;
}

MeshData cylinder(Tessellation tess) {
  const int slices = tess.slices;
  MeshData m;
  const float h = 0.5f;
  for (int sl = 0; sl <= slices; ++sl) {
    const float theta = 2.0f * kPi * static_cast<float>(sl) / slices;
    const Vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
    m.vertices.push_back({n * 0.5f + Vec3(0, h, 0), n});
    m.vertices.push_back({n * 0.5f - Vec3(0, h, 0), n});
  }
  for (std::uint32_t sl = 0; sl < static_cast<std::uint32_t>(slices); ++sl) {
    // Wall vertices were pushed in top and bottom pairs, so the next slice is 2 further on.
    const std::uint32_t top = sl * 2, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
    m.indices.insert(m.indices.end(), {top, nextTop, bottom, nextTop, nextBottom, bottom});
  }
  // The caps need rim vertices of their own, because their normals point along Y while those of
  // the wall point outward.
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? h : -h;
    const Vec3 n{0.0f, side == 0 ? 1.0f : -1.0f, 0.0f};
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0.0f, y, 0.0f}, n});
    for (int sl = 0; sl <= slices; ++sl) {
      const float theta = 2.0f * kPi * static_cast<float>(sl) / slices;
      m.vertices.push_back({{std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f}, n});
    }
    for (std::uint32_t sl = 0; sl < static_cast<std::uint32_t>(slices); ++sl) {
      const std::uint32_t a = centre + 1 + sl, b = a + 1;
      if (side == 0) m.indices.insert(m.indices.end(), {centre, b, a});
      else m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  return m;
}

MeshData plane() {
  MeshData m;
  addQuad(m, {0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0});
  return m;
}

}  // namespace

MeshData makeUnitMesh(UnitMesh mesh, MeshDetail detail) {
  const Tessellation tess = detail == MeshDetail::Fine ? kFine : kCoarse;
  switch (mesh) {
    case UnitMesh::Cube: return cube();
    case UnitMesh::Sphere: return sphere(tess);
    case UnitMesh::Cylinder: return cylinder(tess);
    case UnitMesh::Plane: return plane();
  }
  return {};
}

MeshDetail detailFor(const Mat4& model, Vec3 eye, float fieldOfViewDegrees, float viewportHeight,
                     float coarseBelowPixels) {
  Vec3 centre;
  float radius = 0.0f;
  unitPartSphere(model, centre, radius);
  // Measured to the near side of the sphere. With the eye inside it the floor of 1e-3 avoids a
  // zero or negative distance and makes the part count as very large.
  const float distance = std::max(glm::length(centre - eye) - radius, 1e-3f);
  const float halfFov = std::clamp(fieldOfViewDegrees, 1.0f, 179.0f) * 0.5f * kDegToRad;
  // Radius 1 at distance 10 with a 90 degree view, 1000 pixels high, gives 2 / 10 * 500 = 100
  // pixels, which is fine at the default limit of 48; at distance 30 it is about 33, so coarse.
  const float pixels = 2.0f * radius / (distance * std::tan(halfFov)) * viewportHeight * 0.5f;
  return pixels < coarseBelowPixels ? MeshDetail::Coarse : MeshDetail::Fine;
}

}  // namespace eng
