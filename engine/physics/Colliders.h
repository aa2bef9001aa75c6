#pragma once
// The collider shapes level data can name: "BoxCollider", "SphereCollider", "CapsuleCollider"
// and "MeshCollider". Every one has the fields "centre" and "trigger" (see Collider.h).
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace eng {

struct BoxCollider : Collider {
  Vec3 size{1.0f};  // edge lengths

  ColliderShape shape() const override;
  static void reflect(TypeBuilder<BoxCollider>& t);
};

struct SphereCollider : Collider {
  float radius = 0.5f;

  ColliderShape shape() const override;
  static void reflect(TypeBuilder<SphereCollider>& t);
};

// Upright along its object's Y axis.
struct CapsuleCollider : Collider {
  float radius = 0.5f;
  float height = 2.0f;  // caps included; at least twice the radius

  ColliderShape shape() const override;
  static void reflect(TypeBuilder<CapsuleCollider>& t);
};

// Static level geometry. On a body, or as a trigger, the mesh's convex hull stands in for it.
struct MeshCollider : Collider {
  MeshRef mesh;

  ColliderShape shape() const override;
  static void reflect(TypeBuilder<MeshCollider>& t);
};

}  // namespace eng
