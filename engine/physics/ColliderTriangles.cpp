// A collider's surface as world-space triangles (for building navigation meshes and the like).
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Pose.h"
#include "engine/physics/TriangleMesh.h"

namespace eng {

namespace {

constexpr int kSegments = 8;  // around a sphere's or capsule's axis
constexpr int kRings = 2;     // per hemisphere, between its pole and the equator

void appendBox(Vec3 half, const std::function<Vec3(Vec3)>& place, std::vector<Vec3>& verts, std::vector<int>& indices) {
  const int base = static_cast<int>(verts.size());
  for (int i = 0; i < 8; ++i)
    verts.push_back(place(Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z)));
  // Two triangles per face; cross(b - a, c - a) points out of the box.
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : kFaces)
    for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(base + t);
}

// A sphere (cylinder 0) or capsule: rings of points from the bottom pole to the top pole.
void appendRound(float r, float cylinder, const std::function<Vec3(Vec3)>& place, std::vector<Vec3>& verts,
                 std::vector<int>& indices) {
  const int base = static_cast<int>(verts.size());
  const float half = cylinder * 0.5f;
  verts.push_back(place(Vec3(0, -half - r, 0)));
  std::vector<std::pair<float, float>> rings;  // (height, radius), bottom to top
  for (int j = 1; j <= 2 * kRings + 1; ++j) {
    const float lat = glm::pi<float>() * (static_cast<float>(j) / (2 * kRings + 2) - 0.5f);
    if (j == kRings + 1) {
      rings.emplace_back(-half, r);
      if (cylinder > 0.0f) rings.emplace_back(half, r);
    } else {
      rings.emplace_back(r * std::sin(lat) + (lat < 0.0f ? -half : half), r * std::cos(lat));
    }
  }
  for (const auto& [y, rr] : rings)
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2.0f * glm::pi<float>() * static_cast<float>(s) / kSegments;
      verts.push_back(place(Vec3(rr * std::cos(a), y, rr * std::sin(a))));
    }
  verts.push_back(place(Vec3(0, half + r, 0)));
  const int ringCount = static_cast<int>(rings.size());
  const int top = base + 1 + ringCount * kSegments;
  auto at = [&](int ring, int s) { return base + 1 + ring * kSegments + (s % kSegments); };
  for (int s = 0; s < kSegments; ++s) {
    indices.insert(indices.end(), {base, at(0, s), at(0, s + 1)});
    indices.insert(indices.end(), {top, at(ringCount - 1, s + 1), at(ringCount - 1, s)});
  }
  for (int ring = 0; ring + 1 < ringCount; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      indices.insert(indices.end(), {at(ring, s), at(ring + 1, s), at(ring + 1, s + 1)});
      indices.insert(indices.end(), {at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
    }
}

}  // namespace

void Collider::appendTriangles(std::vector<Vec3>& verts, std::vector<int>& indices) const {
  const ColliderShape s = shape();
  const Pose pose = worldPose(transform());
  const std::function<Vec3(Vec3)> place = [&](Vec3 local) {
    return pose.position + pose.rotation * (pose.scale * (centre + local));
  };
  const Vec3 k = glm::abs(pose.scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: appendBox(s.size * 0.5f, place, verts, indices); break;
    case ColliderShape::Kind::Sphere:
      // Round shapes keep their own proportions under a stretched scale, as their physics do.
      appendRound(
          s.radius * std::max({k.x, k.y, k.z}), 0.0f,
          [&](Vec3 local) { return pose.position + pose.rotation * (pose.scale * centre + local); }, verts, indices);
      break;
    case ColliderShape::Kind::Capsule: {
      const float r = s.radius * std::max(k.x, k.z);
      appendRound(
          r, std::max(s.height * k.y - 2.0f * r, 0.0f),
          [&](Vec3 local) { return pose.position + pose.rotation * (pose.scale * centre + local); }, verts, indices);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.mesh) break;
      const int base = static_cast<int>(verts.size());
      for (Vec3 v : s.mesh->vertices) verts.push_back(place(v));
      for (int i : s.mesh->indices) indices.push_back(base + i);
      break;
    }
  }
}

}  // namespace eng
