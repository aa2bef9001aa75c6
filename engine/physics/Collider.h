#pragma once
// Colliders: the solid and trigger volumes of scene objects.
//
// Where a collider lives in the physics world:
//   - trigger: a volume of its own that follows its object's transform and reports overlaps;
//     it never pushes anything and sweeps and rays pass through it (unless a query asks);
//   - solid, on an object with a running Body: part of that body's shape;
//   - solid, without a Body on its object: static geometry that follows its transform (code
//     or animation may move it; nothing pushes it).
// A collider's layer is its object's layer (0..31); the level's collision matrix says which
// layers meet (see PhysicsWorld). Shape sizes and the object's scale are read when the collider
// switches on; switch it off and on again to apply later changes.
//
// Trigger contacts. After every physics step the overlapping pairs in which at least one
// collider is a trigger are compared with those of the step before:
//   - enter: the pair overlaps now and did not before;
//   - stay:  the pair overlapped before and still does (every physics step, not on the step
//            of its enter);
//   - exit:  the pair no longer overlaps, or one of the two colliders left the world: it was
//            switched off, its object was deactivated or destroyed. Such an exit is delivered at
//            the end of the next physics step.
// Each event goes to the running components of both objects involved, each being passed the
// other collider. Within one step all exits come first, then enters, then stays, each in a
// fixed order (the order the colliders first joined the world). The collider passed may belong
// to an object destroyed meanwhile: the handle stays valid for the scene's life, eng::alive()
// tells. Pairs are per collider: an object whose two colliders touch a volume gives two enters,
// one collider entering two volumes at once gets two enters, and a collider switched off and on
// again inside a volume gets an exit and then a new enter. Two colliders of the same object
// never meet. Triggers meet every other collider whose layer meets theirs, triggers included,
// whatever moved them: a body, a character mover, an animation or code.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/physics/Unshared.h"

namespace eng {

class Body;
class PhysicsWorld;
struct TriangleMesh;
struct ColliderState;

// The geometry a collider describes, in its object's local frame (before the object's scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 size{1.0f};                     // box: edge lengths
  float radius = 0.5f;                 // sphere, capsule
  float height = 2.0f;                 // capsule, caps included, along the local Y axis
  const TriangleMesh* mesh = nullptr;  // mesh: its triangles (a collider without one stays out)
};

class Collider : public Component {
 public:
  // Centre of the shape in its object's local frame.
  Vec3 centre{0.0f};
  // A volume that reports overlaps instead of blocking.
  bool trigger = false;

  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  virtual ColliderShape shape() const = 0;

  // The body this collider is part of (a solid collider on an object with a running Body).
  Body* body() const;
  // In the physics world now (running, and its world exists).
  bool inWorld() const;
  // Appends this collider's surface, in world space at its object's current pose, as
  // triangles: `indices` gets three entries per triangle, indexing `verts` (which it extends).
  // Boxes give 12 triangles, meshes their own, spheres and capsules a coarse polyhedron; each
  // is wound so that cross(b - a, c - a) points out of the shape (a mesh keeps its own winding).
  void appendTriangles(std::vector<Vec3>& verts, std::vector<int>& indices) const;

  void onSwitchedOn() override;
  void onSwitchedOff() override;

 protected:
  friend struct WorldState;
  // The physics world's record of this collider, made when it first joins a world.
  Unshared<ColliderState> state_;
};

}  // namespace eng
