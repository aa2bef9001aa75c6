#include "engine/physics/WorldState.h"

#include "engine/Log.h"
#include "engine/physics/BulletMath.h"

namespace eng {

void SteppedWorld::performDiscreteCollisionDetection() {
  btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  contacts_.gather(*this, pass);
  ++pass;
}

void SteppedWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  noteAdded(body);
}

void SteppedWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  noteAdded(body);
}

bool SteppedWorld::listed(const btRigidBody* body) const {
  const int i = body->getUserIndex2();
  return i >= 0 && i < static_cast<int>(rigidBodies_.size()) && rigidBodies_[static_cast<std::size_t>(i)] == body;
}

void SteppedWorld::noteAdded(btRigidBody* body) {
  if (!body->isInWorld() || listed(body)) return;
  body->setUserIndex2(static_cast<int>(rigidBodies_.size()));
  rigidBodies_.push_back(body);
}

void SteppedWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  if (!listed(body)) return;
  const int i = body->getUserIndex2();
  rigidBodies_[static_cast<std::size_t>(i)] = rigidBodies_.back();
  rigidBodies_[static_cast<std::size_t>(i)]->setUserIndex2(i);
  rigidBodies_.pop_back();
  body->setUserIndex2(-1);
}

// Each kinematic body's velocity comes from its own change of pose, whatever the order the
// bodies are taken in: the bodies are walked instead of every object in the world, thousands
// of them colliders standing alone, each its own allocation.
void SteppedWorld::saveKinematicState(btScalar timeStep) {
  constexpr std::size_t kAhead = 8;
  const std::size_t n = rigidBodies_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const char* ahead = reinterpret_cast<const char*>(rigidBodies_[i + kAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 192);  // its flags and activation state
    }
    btRigidBody* body = rigidBodies_[i];
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

bool SolidsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const auto* oa = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(p1->m_clientObject);
  // Most candidates are two solids, neither a trigger nor dynamic (a crowd's capsules and the
  // ground under them): their objects' flags turn them away without reaching their proxies.
  // An object without the flag (-1) is left to the full test below.
  if (!reacts(*oa) && !reacts(*ob)) return false;
  const Proxy* a = proxyOf(oa);
  const Proxy* b = proxyOf(ob);
  if (!a || !b || a->shapeless || b->shapeless || a->object == b->object) return false;
  return a->trigger || b->trigger || a->dynamic || b->dynamic;
}

WorldState::WorldState(PhysicsWorld& o, Scene& s)
    : owner(o),
      scene(s),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration, contacts) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Objects that stand still keep their bounds; whatever moves them updates them.
  world.setForceUpdateAllAabbs(false);
  world.setGravity(toBt(settings.gravity));
}

// Empty by then: components leave when they switch off, which a scene does to all of them
// before it frees them and its modules.
WorldState::~WorldState() = default;

void WorldState::configure() {
  if (configured) return;
  configured = true;
  settings = readPhysicsSettings(scene.settings(), scene.log());
  world.setGravity(toBt(settings.gravity));
}

int WorldState::layerOf(const GameObject& go) { return validLayer(go.layer) ? go.layer : 0; }

Body* WorldState::runningBodyOn(const GameObject& go) {
  for (Body* b : go.components<Body>())
    if (b->state_ && b->state_->world) return b;
  return nullptr;
}

}  // namespace eng
