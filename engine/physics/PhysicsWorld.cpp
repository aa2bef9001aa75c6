/*
 * Puts a small interface over the Bullet world kept in WorldState: stepping, gravity, layer rules
 * and queries. Settings are loaded on demand, so the gravity and layer methods call configure()
 * before they read or change them. Ray and sphere queries share one filter, applied to broadphase
 * entries before any exact shape test, and then turn Bullet objects back into colliders through
 * their Proxy. staticColliders goes by the scene's components instead and needs nothing from the
 * Bullet world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/WorldState.h"

namespace eng {

namespace {

// A query sees an object when it is on one of the asked layers, has a shape, and is a trigger
// only when triggers were asked for.
bool visible(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const Proxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!p || p->shapeless || (p->trigger && !f.triggers)) return false;
  return (static_cast<unsigned>(proxy->m_collisionFilterGroup) & f.layers) != 0;
}

// Keeps the nearest hit, as its base does, and also which child of a compound was struck, which
// castRay needs to name the collider.
struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
  QueryFilter filter;
  int part = 0;
  RayQuery(const btVector3& from, const btVector3& to, QueryFilter f) : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return visible(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A compound's child index comes as the "triangle" of the hit.
    part = r.m_localShapeInfo ? std::max(r.m_localShapeInfo->m_triangleIndex, 0) : 0;
    // The base shortens the ray to this hit, so later results are no farther away and the last
    // `part` stored belongs to the nearest one.
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct Candidates : btBroadphaseAabbCallback {
  QueryFilter filter;
  std::vector<const btCollisionObject*> found;
  explicit Candidates(QueryFilter f) : filter(f) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (visible(proxy, filter)) found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // True asks the broadphase to go on, so that all candidates are gathered.
    return true;
  }
};

}  // namespace

// WorldState receives this object while state_ is still unset, so its constructor must not call
// back into methods that use state().
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), state_(std::make_unique<WorldState>(*this, scene)) {}

// Defined here because unique_ptr needs the complete WorldState to destroy it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

WorldState& PhysicsWorld::state() const { return *state_; }

void PhysicsWorld::afterPhysicsStep(float dt) { state_->step(dt); }

long PhysicsWorld::steps() const { return state_->steps; }

Vec3 PhysicsWorld::gravity() const {
  state_->configure();
  return state_->settings.gravity;
}

void PhysicsWorld::setGravity(Vec3 g) {
  WorldState& s = *state_;
  // The level's settings have to be in place before the new value is written over them.
  s.configure();
  s.settings.gravity = g;
  s.world.setGravity(toBt(g));
  // The world-wide value knows nothing of each body's own gravity flag, so the flag is applied
  // again for every body.
  for (Body* b : s.bodies) s.applyGravity(*b, b->gravity, true);
}

bool PhysicsWorld::layersMeet(int a, int b) const {
  state_->configure();
  return state_->settings.layersMeet(a, b);
}

void PhysicsWorld::setLayersMeet(int a, int b, bool meet) {
  WorldState& s = *state_;
  s.configure();
  s.settings.setLayersMeet(a, b, meet);
  // New masks take effect through fresh broadphase entries.
  btCollisionObjectArray& objects = s.world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btBroadphaseProxy* h = objects[i]->getBroadphaseHandle();
    if (!h) continue;
    // The layer is found again from the filter group stored in the broadphase entry; a group that
    // matches no layer takes the mask of layer 0.
    int layer = 0;
    while (layer < kLayerCount && s.groupOf(layer) != h->m_collisionFilterGroup) ++layer;
    // Set before the refresh, which builds the new entry from the group and mask of the old one.
    h->m_collisionFilterMask = s.maskOf(layer < kLayerCount ? layer : 0);
    s.world.refreshBroadphaseProxy(objects[i]);
  }
}

bool PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit, QueryFilter filter) const {
  const float len = glm::length(direction);
  // Written as negations so that NaN is turned away too; `hit` stays untouched whenever the result
  // is false.
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
  // The direction need not be a unit vector: (0, 0, 2) with a maxDistance of 10 ends 10 units
  // away, and a hit at fraction 0.25 is then reported at distance 2.5.
  const Vec3 to = origin + direction / len * maxDistance;
  RayQuery q(toBt(origin), toBt(to), filter);
  state_->world.rayTest(toBt(origin), toBt(to), q);
  if (!q.hasHit()) return false;
  // Cannot be null, as visible() has already turned away objects without a Proxy.
  const Proxy* p = proxyOf(q.m_collisionObject);
  if (p->collider) {
    hit.collider = p->collider;
  } else {
    // The part index means a collider only for a compound shape; on a single mesh it may be a
    // triangle number, so the front part is taken there. `parts` must not be empty.
    const std::size_t i = std::min(static_cast<std::size_t>(q.part), p->parts->size() - 1);
    hit.collider = q.m_collisionObject->getCollisionShape()->isCompound() ? (*p->parts)[i] : p->parts->front();
  }
  hit.point = toVec(q.m_hitPointWorld);
  hit.normal = toVec(q.m_hitNormalWorld);
  hit.distance = q.m_closestHitFraction * maxDistance;
  return true;
}

std::vector<Collider*> PhysicsWorld::collidersInSphere(Vec3 centre, float radius, QueryFilter filter) const {
  std::vector<Collider*> out;
  if (!(radius > 0.0f)) return out;
  WorldState& s = *state_;
  Candidates c(filter);
  // A coarse pass by bounding box: with radius 1, something at (0.9, 0.9, 0.9) is found although
  // it lies about 1.56 away, so shapesOverlap decides below.
  s.broadphase.aabbTest(toBt(centre - Vec3(radius)), toBt(centre + Vec3(radius)), c);
  const btSphereShape sphere(radius);
  const btTransform at(btQuaternion::getIdentity(), toBt(centre));
  for (const btCollisionObject* o : c.found)
    forEachPart(*o, *proxyOf(o), [&](Collider* part, const btCollisionShape& shape, const btTransform& t) {
      if (shapesOverlap(sphere, at, shape, t)) out.push_back(part);
    });
  // Sorting by id gives a repeatable order, whatever order the broadphase reported, and puts
  // repeats of one collider side by side, which unique() relies on.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
    return WorldState::stateOf(*a)->id < WorldState::stateOf(*b)->id;
  });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<Collider*> PhysicsWorld::staticColliders() const {
  std::vector<Collider*> out;
  for (Collider* c : scene_.findComponents<Collider>()) {
    if (!c->enabled() || c->trigger || dynamic_cast<CharacterMover*>(c)) continue;
    bool carried = false;
    // A disabled Body does not count, so its object's colliders still belong to the fixed
    // geometry.
    for (Body* b : c->gameObject().components<Body>()) carried = carried || b->enabled();
    if (!carried) out.push_back(c);
  }
  return out;
}

}  // namespace eng
