/*
 * Turns a collider description and an object's scale into a Bullet shape. shapeProblem has to pass
 * first, because buildShape uses the sizes and dereferences the mesh without checking them. A mesh
 * kept as triangles gets a light scaled wrapper around one unscaled tree, built on first use and
 * stored in the mesh's cache. The result shares ownership of that tree, since the wrapper itself
 * only holds a raw pointer to it.
 */
#include "engine/physics/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/TriangleMesh.h"

namespace eng {

// One search tree per mesh, over its own copy of the data, shared by its colliders.
struct MeshShapeCache {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  // Holds raw pointers into the two vectors above, and the tree points at this in turn, so the
  // vectors must not grow or be replaced after construction. Members are destroyed in reverse
  // order, so the tree goes first.
  btTriangleIndexVertexArray arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;

  explicit MeshShapeCache(const TriangleMesh& m) {
    vertices.reserve(m.vertices.size() * 3);
    for (Vec3 v : m.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    indices = m.indices;
    btIndexedMesh im;
    im.m_numTriangles = m.triangleCount();
    im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    im.m_triangleIndexStride = 3 * sizeof(int);
    im.m_numVertices = static_cast<int>(m.vertices.size());
    im.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    im.m_vertexStride = 3 * sizeof(btScalar);
    im.m_indexType = PHY_INTEGER;
    im.m_vertexType = PHY_FLOAT;
    arrays.addIndexedMesh(im, PHY_INTEGER);
    tree = std::make_unique<btBvhTriangleMeshShape>(&arrays, true);
  }
};

namespace {

bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

std::string shapeProblem(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      if (!positive(s.size.x) || !positive(s.size.y) || !positive(s.size.z)) return "a box size above 0 on every axis";
      return {};
    case ColliderShape::Kind::Sphere:
      if (!positive(s.radius)) return "a sphere radius above 0";
      return {};
    case ColliderShape::Kind::Capsule:
      if (!positive(s.radius) || !positive(s.height)) return "a capsule radius and height above 0";
      return {};
    case ColliderShape::Kind::Mesh:
      if (!s.mesh) return "a mesh";
      if (s.mesh->triangleCount() == 0) return "a mesh with at least one triangle";
      return {};
  }
  return "a known shape";
}

BuiltShape buildShape(const ColliderShape& s, Vec3 scale, bool keepMesh) {
  const Vec3 k = glm::abs(scale);
  BuiltShape out;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents: size 2 at scale 0.5 gives 0.5. The floor of 0.0001 keeps a zero
      // scale from making a flat box.
      const Vec3 half = glm::max(s.size * k * 0.5f, Vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin is inside a box's extents; thin boxes need a thinner one.
      box->setMargin(std::min(box->getMargin(), 0.25f * std::min({half.x, half.y, half.z})));
      out.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(s.radius * std::max({k.x, k.y, k.z}));
      break;
    case ColliderShape::Kind::Capsule: {
      const float r = s.radius * maxAbs(k.x, k.z);
      // Bullet's height is only the straight part between the caps: height 2 and radius 0.5 at
      // scale 1 give 1. When the caps use up the whole height it is 0, which leaves a sphere.
      const float h = std::max(s.height * k.y - 2.0f * r, 0.0f);
      out.shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const TriangleMesh& m = *s.mesh;
      if (keepMesh) {
        if (!m.cache) m.cache = std::make_shared<MeshShapeCache>(m);
        out.mesh = m.cache;
        // The signed scale is passed here, not its absolute value, so a mirrored object gets a
        // mirrored mesh.
        out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(m.cache->tree.get(), toBt(scale));
      } else {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once for all points.
        for (Vec3 v : m.vertices) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
      }
      break;
    }
  }
  return out;
}

}  // namespace eng
