#pragma once
// The few meshes every shape is drawn from, each of unit size and centred on its origin:
// a cube of edge 1, a sphere of diameter 1, a cylinder of diameter 1 and height 1 along Y,
// and a 1 x 1 plane in XZ facing +Y. Shapes scale and place them (see FrameGather.h).
//
// Triangles are wound so that cross(b - a, c - a) points out of the solid.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class UnitMesh : std::uint8_t { Cube, Sphere, Cylinder, Plane };
inline constexpr std::size_t kUnitMeshCount = 4;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
};

MeshData makeUnitMesh(UnitMesh mesh);

}  // namespace eng
