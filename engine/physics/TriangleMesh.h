#pragma once
// Triangle meshes for mesh colliders, as level data: inline
//   "mesh": { "vertices": [[x, y, z], ...], "indices": [i0, i1, i2, ...] }
// or the name of a level asset holding such an object ("mesh": "Village"), parsed once per
// load and shared. Indices come three per triangle and must index the vertex list.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng {

struct MeshShapeCache;

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  // Bullet's search tree over the triangles, built on first use and shared by every collider
  // using this mesh.
  mutable std::shared_ptr<MeshShapeCache> cache;

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Empty when the mesh is usable, else what is wrong with it.
  std::string problem() const;
};

// What a mesh collider holds: shared, never null after a successful load.
using MeshRef = std::shared_ptr<const TriangleMesh>;

template <> struct FieldCodec<MeshRef> { static bool load(MeshRef& v, const Json& j, LoadContext& ctx); };

}  // namespace eng
