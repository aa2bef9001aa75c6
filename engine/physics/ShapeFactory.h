#pragma once
// Bullet shapes for collider descriptions, at an object's scale.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace eng {

struct MeshShapeCache;

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<MeshShapeCache> mesh;  // the shared tree a static mesh shape points into
};

// Empty when the description can be built, else what is wrong with it.
std::string shapeProblem(const ColliderShape& s);
// `keepMesh`: a mesh stays a triangle mesh (static, solid); otherwise its convex hull stands in.
BuiltShape buildShape(const ColliderShape& s, Vec3 scale, bool keepMesh);

}  // namespace eng
