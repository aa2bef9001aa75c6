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

// Round meshes come in two detail levels: fine for what is large on screen, coarse for what is
// small or far away (and for the sun's shadow map). Boxes and planes are the same in both.
enum class MeshDetail : std::uint8_t { Fine, Coarse };
inline constexpr std::size_t kMeshDetailCount = 2;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
};

MeshData makeUnitMesh(UnitMesh mesh, MeshDetail detail = MeshDetail::Fine);

// The detail to draw a unit-mesh part with: coarse once its bounding sphere would be less than
// `coarseBelowPixels` across on a viewport `viewportHeight` pixels high.
MeshDetail detailFor(const Mat4& model, Vec3 eye, float fieldOfViewDegrees, float viewportHeight,
                     float coarseBelowPixels = 48.0f);

}  // namespace eng
