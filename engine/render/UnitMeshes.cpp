#include "engine/render/UnitMeshes.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlices = 24;
constexpr int kStacks = 14;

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
  addQuad(m, {h, 0, 0}, {0, h, 0}, {0, 0, h});    // +X
  addQuad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});   // -X
  addQuad(m, {0, h, 0}, {0, 0, h}, {h, 0, 0});    // +Y
  addQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});   // -Y
  addQuad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});    // +Z
  addQuad(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0});   // -Z
  return m;
}

MeshData sphere() {
  MeshData m;
  for (int st = 0; st <= kStacks; ++st) {
    const float phi = kPi * static_cast<float>(st) / kStacks;  // 0 at the top
    for (int sl = 0; sl <= kSlices; ++sl) {
      const float theta = 2.0f * kPi * static_cast<float>(sl) / kSlices;
      const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.vertices.push_back({n * 0.5f, n});
    }
  }
  const std::uint32_t row = kSlices + 1;
  for (std::uint32_t st = 0; st < kStacks; ++st)
    for (std::uint32_t sl = 0; sl < kSlices; ++sl) {
      const std::uint32_t a = st * row + sl, b = a + row, c = b + 1, d = a + 1;
      // Going down a stack and round in +theta (from +X towards +Z) is outward-clockwise:
      // a -> d -> c turns outward-positive.
      if (st != 0) m.indices.insert(m.indices.end(), {a, d, b});
      if (st != kStacks - 1) m.indices.insert(m.indices.end(), {d, c, b});
    }
  return m;
}

MeshData cylinder() {
  MeshData m;
  const float h = 0.5f;
  for (int sl = 0; sl <= kSlices; ++sl) {
    const float theta = 2.0f * kPi * static_cast<float>(sl) / kSlices;
    const Vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
    m.vertices.push_back({n * 0.5f + Vec3(0, h, 0), n});
    m.vertices.push_back({n * 0.5f - Vec3(0, h, 0), n});
  }
  for (std::uint32_t sl = 0; sl < kSlices; ++sl) {
    const std::uint32_t top = sl * 2, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
    m.indices.insert(m.indices.end(), {top, nextTop, bottom, nextTop, nextBottom, bottom});
  }
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? h : -h;
    const Vec3 n{0.0f, side == 0 ? 1.0f : -1.0f, 0.0f};
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0.0f, y, 0.0f}, n});
    for (int sl = 0; sl <= kSlices; ++sl) {
      const float theta = 2.0f * kPi * static_cast<float>(sl) / kSlices;
      m.vertices.push_back({{std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f}, n});
    }
    for (std::uint32_t sl = 0; sl < kSlices; ++sl) {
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

MeshData makeUnitMesh(UnitMesh mesh) {
  switch (mesh) {
    case UnitMesh::Cube: return cube();
    case UnitMesh::Sphere: return sphere();
    case UnitMesh::Cylinder: return cylinder();
    case UnitMesh::Plane: return plane();
  }
  return {};
}

}  // namespace eng
