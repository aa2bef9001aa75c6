/*
 * Appends the triangles of a scene's static colliders to geometry that may already hold those of
 * other sources. A scene without a physics world adds nothing.
 */
#include "engine/nav/StaticColliderGeometry.h"

#include <vector>

#include "engine/Scene.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void appendStaticColliders(const Scene& scene, NavGeometry& out) {
  const PhysicsWorld* world = scene.findModule<PhysicsWorld>();
  if (!world) return;
  std::vector<Vec3> verts;
  std::vector<int> indices;
  for (const Collider* c : world->staticColliders()) c->appendTriangles(verts, indices);
  // Read before the vertices are appended: with 100 already in out, collider index 0 becomes 100.
  const int base = out.vertexCount();
  out.vertices.reserve(out.vertices.size() + verts.size() * 3);
  for (const Vec3& v : verts) out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
  for (int i : indices) out.indices.push_back(base + i);
}

}  // namespace eng
