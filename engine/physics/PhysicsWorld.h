#pragma once
// The physics of one scene: a Bullet world holding its colliders, bodies, character movers and
// ragdoll joints, stepped once per fixed step after the components' physics step; then the
// dynamic bodies' poses go to their transforms and the trigger contacts are delivered (see
// Collider.h for their rules).
//
// Level settings, read when the first collider or body joins:
//   "settings": { "physics": { "gravity": [0, -9.81, 0], "ignore": [[layerA, layerB], ...] } }
// "ignore" lists layer pairs (0..31) that never meet: no contacts, no trigger events, and the
// sweeps and queries of one do not see the other. A bad entry is warned about and skipped.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace eng {

class Body;
class Collider;
class CharacterMover;
class Ragdoll;
struct WorldState;

inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

// What a query sees: colliders on these layers (bit n for layer n), triggers only when asked.
struct QueryFilter {
  unsigned layers = kAllLayers;
  bool triggers = false;
};

class PhysicsWorld : public SceneModule {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int order() const override { return -100; }
  void afterPhysicsStep(float dt) override;

  Scene& scene() const { return scene_; }
  Vec3 gravity() const;
  void setGravity(Vec3 g);
  bool layersMeet(int a, int b) const;
  void setLayersMeet(int a, int b, bool meet);

  // The nearest collider along the ray within `maxDistance`; false when there is none.
  bool castRay(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit, QueryFilter filter = {}) const;
  // Colliders overlapping the sphere, in the order they joined the world.
  std::vector<Collider*> collidersInSphere(Vec3 centre, float radius, QueryFilter filter = {}) const;
  // Solid colliders of active objects that no body or mover carries (the level's fixed
  // geometry), in scene order; usable before the scene starts.
  std::vector<Collider*> staticColliders() const;

  // Physics steps taken so far.
  long steps() const;

 private:
  friend class Collider;
  friend class Body;
  friend class CharacterMover;
  friend class Ragdoll;
  WorldState& state() const;

  Scene& scene_;
  std::unique_ptr<WorldState> state_;
};

}  // namespace eng
