/*
 * Turns collider components into plain descriptions of their shape. Each shape() fills a fresh
 * ColliderShape with a kind and the measures that go with it, so that code such as
 * Collider::appendTriangles can switch on the kind and need not know the classes. Each reflect()
 * ties level data names to members and has to list the inherited centre and trigger itself.
 */
#include "engine/physics/Colliders.h"

namespace eng {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  return s;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  t.field("centre", &Collider::centre).field("trigger", &Collider::trigger).field("size", &BoxCollider::size);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.field("centre", &Collider::centre).field("trigger", &Collider::trigger).field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  return s;
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.field("centre", &Collider::centre)
      .field("trigger", &Collider::trigger)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // Borrowed from the MeshRef, and possibly null: appendTriangles adds nothing for a mesh shape
  // without a mesh.
  s.mesh = mesh.get();
  return s;
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
  t.field("centre", &Collider::centre).field("trigger", &Collider::trigger).field("mesh", &MeshCollider::mesh);
}

}  // namespace eng
