// One physics step: transforms into the world, the Bullet step (with the overlap pass), the
// dynamic bodies' poses back into their transforms, then the trigger contacts.
#include <algorithm>
#include <cassert>

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace eng {

void WorldState::step(float dt) {
  configure();
  syncIn();
  if (dt > 0.0f) world.stepSimulation(dt, 0, dt);
  writeBack();
  ++steps;
  contacts.deliver();
}

void WorldState::syncIn() {
  const std::uint32_t pass = world.pass;
  for (Collider* c : standalone) {
    ColliderState& st = *c->state_;
    const int layer = layerOf(c->gameObject());
    if (layer != st.layer) {
      st.layer = layer;
      world.removeCollisionObject(st.object.get());
      world.addCollisionObject(st.object.get(), groupOf(layer), maskOf(layer));
      st.proxy.movedAt = pass;
    }
    const Pose pose = worldPose(c->transform());
    const bool upright = st.upright;
    if (upright ? pose.position == st.pose.position : samePlace(pose, st.pose)) continue;
    st.pose = pose;
    if (upright)
      st.object->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), toBt(pose.position) + st.local.getOrigin()));
    else st.object->setWorldTransform(toBt(pose.position, pose.rotation) * st.local);
    world.updateSingleAabb(st.object.get());
    st.proxy.movedAt = pass;
  }
  // Thousands of bodies, each its own allocation, most of them parked: the loop waits on memory,
  // not on work. What was applied is read from the packed copy; each body is fetched ahead.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (i + 2 * kAhead < bodies.size()) __builtin_prefetch(&bodies[i + 2 * kAhead]->mass);
    if (i + kAhead < bodies.size() && !applied[i + kAhead].parked)
      __builtin_prefetch(&bodies[i + kAhead]->state_->pose);
    Body& b = *bodies[i];
    const Applied& was = applied[i];
    assert(was == appliedOf(*b.state_));
    // Fields written directly since the last step (each apply updates `was`).
    if (b.kinematic != was.kinematic) applyKinematic(b, b.kinematic);
    if (b.gravity != was.gravity) applyGravity(b, b.gravity);
    if (b.mass != was.mass) applyMass(b, b.mass);
    if (b.linearDamping != was.linearDamping || b.angularDamping != was.angularDamping) applyDamping(b);
    if (was.parked) continue;  // its layer and pose are read again when it rejoins
    BodyState& st = *b.state_;
    const int layer = layerOf(b.gameObject());
    if (layer != st.layer) {
      extract(b);
      insert(b);
      continue;
    }
    const Pose pose = worldPose(b.transform());
    if (samePlace(pose, st.pose)) continue;
    // Moved by animation or code: a kinematic body follows (Bullet makes its velocity from the
    // change), a dynamic one is put there.
    st.pose = pose;
    btRigidBody& rb = *st.body;
    const btTransform frame = toBt(pose.position, pose.rotation) * st.centre;
    rb.setWorldTransform(frame);
    if (!st.kinematic) rb.setInterpolationWorldTransform(frame);
    rb.activate(true);
    st.proxy.movedAt = pass;
  }
}

void WorldState::writeBack() {
  if (writeOrderDirty) {
    writeOrder.clear();
    for (Body* b : bodies)
      if (!b->state_->kinematic) writeOrder.push_back(b);
    writeOrderDirty = false;
  }
  // Parents first, so that a child's world pose is set under its parent's final one.
  bool sorted = true;
  for (std::size_t i = 0; i < writeOrder.size(); ++i) {
    BodyState& st = *writeOrder[i]->state_;
    int d = 0;
    for (const Transform* p = writeOrder[i]->transform().parent(); p; p = p->parent()) ++d;
    st.depth = d;
    if (i > 0 && writeOrder[i - 1]->state_->depth > d) sorted = false;
  }
  if (!sorted)
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const Body* a, const Body* b) { return a->state_->depth < b->state_->depth; });
  const std::uint32_t pass = world.pass;
  for (Body* b : writeOrder) {
    BodyState& st = *b->state_;
    const btRigidBody& rb = *st.body;
    if (!rb.isActive()) continue;
    const btTransform pose = rb.getWorldTransform() * st.centre.inverse();
    st.pose = placeAt(b->transform(), toVec(pose.getOrigin()), toQuat(pose.getRotation()));
    st.proxy.movedAt = pass;
  }
}

}  // namespace eng
