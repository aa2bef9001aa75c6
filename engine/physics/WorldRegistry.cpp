// Colliders, bodies and joints joining and leaving the world.
#include <algorithm>

#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/WorldState.h"

namespace eng {

namespace {

// Counts the parents above the object: 0 for a root, 2 for a grandchild.
int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Fills the gap with the last entry, so the list's order is not kept: taking index 1 from [A, B,
// C] leaves [A, C] with C's index now 1. `index` is the leaving item's own field and is set to -1
// last, because when that item is itself the last entry, indexOf writes to the same field.
template <class T> void swapRemove(std::vector<T*>& list, int& index, auto indexOf) {
  if (index < 0) return;
  const std::size_t i = static_cast<std::size_t>(index);
  list[i] = list.back();
  indexOf(*list[i]) = index;
  list.pop_back();
  index = -1;
}

// Bullet's frame for a collider standing alone: its object's pose, then its centre offset. A
// mover's capsule stays upright.
btTransform standaloneFrame(const Pose& pose, const ColliderState& st, bool upright) {
  // The offset is added along the world axes, so turning the object does not swing a mover's
  // capsule around it.
  if (upright) return btTransform(btQuaternion::getIdentity(), toBt(pose.position) + st.local.getOrigin());
  return toBt(pose.position, pose.rotation) * st.local;
}

}  // namespace

// ---- colliders ----

void WorldState::add(Collider& c) {
  // Layer masks come from the settings, so these must be read before anything is added.
  configure();
  ColliderState& st = c.state_.make();
  if (st.world) return;
  const ColliderShape desc = c.shape();
  if (const std::string problem = shapeProblem(desc); !problem.empty()) {
    scene.log().warn(c.gameObject().path() + ": " + c.type().name + " needs " + problem +
                     "; it stays out of the physics world");
    // st.world is still null here, so a later remove does nothing and another add tries again.
    return;
  }
  if (!validLayer(c.gameObject().layer))
    scene.log().warn(c.gameObject().path() + ": layer " + std::to_string(c.gameObject().layer) +
                     " is not in 0..31; the physics world takes it as 0");
  st.world = &owner;
  st.id = nextId++;
  const bool mover = dynamic_cast<CharacterMover*>(&c) != nullptr;
  // Solid colliders merge into a running body on the same object. Triggers and movers keep a
  // collision object of their own even there.
  if (!mover && !c.trigger)
    if (Body* b = runningBodyOn(c.gameObject())) {
      BodyState& bs = *b->state_;
      st.partOf = b;
      bs.parts.push_back(&c);
      rebuild(*b);
      return;
    }
  addStandalone(c);
}

void WorldState::remove(Collider& c) {
  ColliderState* st = c.state_.get();
  if (!st || !st->world) return;
  contacts.leave(c);
  if (Body* b = st->partOf) {
    BodyState& bs = *b->state_;
    // Leaves the list before the rebuild, so that the new shape no longer refers to this collider.
    bs.parts.erase(std::remove(bs.parts.begin(), bs.parts.end(), &c), bs.parts.end());
    st->partOf = nullptr;
    rebuild(*b);
  } else {
    removeStandalone(c);
  }
  st->world = nullptr;
  // Freed only now: until the rebuild or removal above, a Bullet object in the world still used
  // this shape. The shape goes before the mesh tree it may point into.
  st->shape.reset();
  st->mesh.reset();
}

void WorldState::addStandalone(Collider& c) {
  ColliderState& st = *c.state_;
  const bool mover = dynamic_cast<CharacterMover*>(&c) != nullptr;
  const Pose pose = worldPose(c.transform());
  // A mover's capsule ignores its object's scale. Only solid colliders keep a triangle mesh; a
  // trigger gets the convex hull.
  BuiltShape built = buildShape(c.shape(), mover ? Vec3(1.0f) : pose.scale, !c.trigger);
  st.shape = std::move(built.shape);
  st.mesh = std::move(built.mesh);
  st.local = btTransform(btQuaternion::getIdentity(), toBt(c.centre * (mover ? Vec3(1.0f) : pose.scale)));
  st.pose = pose;
  st.upright = mover;
  st.layer = layerOf(c.gameObject());
  if (!st.object) st.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *st.object;
  o.setCollisionShape(st.shape.get());
  int flags = mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // SolidsDispatcher turns away pairs with this flag, so a trigger never pushes anything;
  // TriggerContacts finds its overlaps.
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setWorldTransform(standaloneFrame(pose, st, mover));
  // It moves only when its transform does, and then its bounds are refreshed at once.
  o.forceActivationState(ISLAND_SLEEPING);
  // Starts from a fresh proxy, so nothing from an earlier stay in the world remains. The user
  // pointer and index must be set before the object is added, because the pair filter reads both.
  st.proxy = Proxy{};
  st.proxy.object = &c.gameObject();
  st.proxy.collider = &c;
  st.proxy.trigger = c.trigger;
  // world.pass is the number of the next overlap pass, so that pass counts the collider as just
  // moved.
  st.proxy.movedAt = world.pass;
  o.setUserPointer(&st.proxy);
  o.setUserIndex(reactsFlag(st.proxy));
  world.addCollisionObject(&o, groupOf(st.layer), maskOf(st.layer));
  st.index = static_cast<int>(standalone.size());
  standalone.push_back(&c);
}

void WorldState::removeStandalone(Collider& c) {
  ColliderState& st = *c.state_;
  // Without a broadphase handle the object is not in the Bullet world and there is nothing to take
  // out.
  if (st.object && st.object->getBroadphaseHandle()) world.removeCollisionObject(st.object.get());
  swapRemove(standalone, st.index, [](Collider& x) -> int& { return x.state_->index; });
}

// ---- bodies ----

void WorldState::add(Body& b) {
  configure();
  BodyState& st = b.state_.make();
  if (st.world) return;
  st.world = &owner;
  // Written as a negated test so that NaN is caught too, as well as zero and negative masses.
  if (!(b.mass > 0.0f)) {
    scene.log().warn(b.gameObject().path() + ": Body needs a mass above 0; it takes 1");
    b.mass = 1.0f;
  }
  // The state keeps its own copy of the fields; the apply functions compare against it to see
  // whether anything changed.
  st.kinematic = b.kinematic;
  st.gravity = b.gravity;
  st.mass = b.mass;
  st.linearDamping = b.linearDamping;
  st.angularDamping = b.angularDamping;
  if (!st.placeholder) st.placeholder = std::make_unique<btSphereShape>(0.05f);
  if (!st.body) {
    // No motion state is given: insert sets the body's pose directly.
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, st.placeholder.get());
    st.body = std::make_unique<btRigidBody>(info);
  }
  st.proxy = Proxy{};
  st.proxy.object = &b.gameObject();
  st.proxy.parts = &st.parts;
  st.body->setUserPointer(&st.proxy);
  // The solid colliders already standing alone on this object become its shape.
  for (Collider* c : b.gameObject().components<Collider>()) {
    ColliderState* cs = c->state_.get();
    // Skips colliders that are out of the world or already part of a body, and those that must
    // stand alone.
    if (!cs || !cs->world || cs->partOf || c->trigger || dynamic_cast<CharacterMover*>(c)) continue;
    // Only the collision object goes. The collider stays registered and keeps its id, and its
    // trigger contacts are not ended.
    removeStandalone(*c);
    cs->partOf = &b;
    st.parts.push_back(c);
  }
  // The index and its entry in `applied` must exist before rebuild, since extract and insert both
  // write that entry through noteApplied.
  st.index = static_cast<int>(bodies.size());
  bodies.push_back(&b);
  applied.emplace_back();
  rebuild(b);
}

void WorldState::remove(Body& b) {
  BodyState* st = b.state_.get();
  if (!st || !st->world) return;
  // Constraints refer to the rigid body, so they leave first. The joints stay listed with their
  // constraints, and refreshJoints puts them back with the same rest pose if the body returns.
  for (JointState* j : st->joints)
    if (j->inWorld) {
      world.removeConstraint(j->constraint.get());
      j->inWorld = false;
    }
  extract(b);
  // The list is emptied before the colliders stand alone again. addStandalone builds each shape
  // anew, so a mesh that was a convex hull in the body becomes triangles again.
  const std::vector<Collider*> parts = std::move(st->parts);
  st->parts.clear();
  st->compound.reset();
  for (Collider* c : parts) {
    c->state_->partOf = nullptr;
    addStandalone(*c);
  }
  // `applied` runs parallel to `bodies` and gets the same swap. This comes before swapRemove,
  // which resets the index to -1.
  if (st->index >= 0) {
    applied[static_cast<std::size_t>(st->index)] = applied.back();
    applied.pop_back();
  }
  swapRemove(bodies, st->index, [](Body& x) -> int& { return x.state_->index; });
  writeOrderDirty = true;
  st->world = nullptr;
}

// Takes the body out, builds each collider's shape at the object's current scale, combines them
// and puts the body back. The old compound goes before its children are replaced, because it holds
// plain pointers to them.
void WorldState::rebuild(Body& b) {
  BodyState& st = *b.state_;
  extract(b);
  st.compound.reset();
  const Pose pose = worldPose(b.transform());
  for (Collider* c : st.parts) {
    ColliderState& cs = *c->state_;
    // Parts of a body never keep a triangle mesh: a mesh collider becomes its convex hull.
    BuiltShape built = buildShape(c->shape(), pose.scale, false);
    cs.shape = std::move(built.shape);
    cs.mesh.reset();
    cs.local = btTransform(btQuaternion::getIdentity(), toBt(c->centre * pose.scale));
  }
  btCollisionShape* shape = st.placeholder.get();
  st.centre = btTransform::getIdentity();
  // A lone collider needs no compound: its shape is used directly and the body's frame, Bullet's
  // centre of mass, moves to the collider's centre.
  if (st.parts.size() == 1) {
    shape = st.parts[0]->state_->shape.get();
    st.centre = st.parts[0]->state_->local;
  } else if (st.parts.size() > 1) {
    // The body's frame sits at the mean of its colliders' centres.
    btVector3 mean(0, 0, 0);
    for (Collider* c : st.parts) mean += c->state_->local.getOrigin();
    // A plain mean, not weighted by size: centres at y 0 and 1 put the frame at 0.5 and the
    // children at -0.5 and 0.5.
    mean /= static_cast<btScalar>(st.parts.size());
    st.centre = btTransform(btQuaternion::getIdentity(), mean);
    st.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(st.parts.size()));
    // Children are added in the order of st.parts, which forEachPart relies on to match a child
    // with its collider.
    for (Collider* c : st.parts)
      st.compound->addChildShape(st.centre.inverse() * c->state_->local, c->state_->shape.get());
    shape = st.compound.get();
  }
  st.body->setCollisionShape(shape);
  st.proxy.shapeless = st.parts.empty();
  insert(b);
}

void WorldState::insert(Body& b) {
  BodyState& st = *b.state_;
  btRigidBody& rb = *st.body;
  st.pose = worldPose(b.transform());
  const btTransform frame = toBt(st.pose.position, st.pose.rotation) * st.centre;
  rb.setWorldTransform(frame);
  // Bullet derives a kinematic body's velocity from the change between these two transforms;
  // setting both keeps the placement from counting as movement.
  rb.setInterpolationWorldTransform(frame);
  if (st.kinematic) {
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    // Mass 0 keeps impulses from moving the body. The wanted mass stays in st.mass for when it
    // turns dynamic.
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() &
                         ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    btVector3 inertia(0, 0, 0);
    // Without colliders the inertia stays zero, which Bullet treats as unable to turn; the
    // placeholder sphere adds none.
    if (!st.proxy.shapeless) rb.getCollisionShape()->calculateLocalInertia(st.mass, inertia);
    rb.setMassProps(st.mass, inertia);
  }
  // Uses both the rotation and the inertia set above, so it has to follow them.
  rb.updateInertiaTensor();
  rb.setDamping(st.linearDamping, st.angularDamping);
  rb.forceActivationState(ACTIVE_TAG);
  rb.setDeactivationTime(0.0f);
  st.layer = layerOf(b.gameObject());
  st.depth = depthOf(b.transform());
  st.proxy.dynamic = !st.kinematic;
  rb.setUserIndex(reactsFlag(st.proxy));
  st.proxy.movedAt = world.pass;
  st.parked = parkable(b);
  if (!st.parked) world.addRigidBody(&rb, groupOf(st.layer), maskOf(st.layer));
  // Comes after the body is added, because Bullet may give a joining body the world's gravity. The
  // refresh is forced since st.gravity already equals the wanted value.
  applyGravity(b, st.gravity, true);
  noteApplied(st);
  writeOrderDirty = true;
  // Last, since joints need the body's frame in place and may unpark it.
  refreshJoints(b);
}

// Also works on a parked body, which is not in the Bullet world. The body keeps its index and
// joints.
void WorldState::extract(Body& b) {
  BodyState& st = *b.state_;
  if (st.body && st.body->isInWorld()) world.removeRigidBody(st.body.get());
  st.parked = false;
  noteApplied(st);
}

bool WorldState::parkable(const Body& b) const {
  const BodyState& st = *b.state_;
  if (!st.kinematic || !st.proxy.shapeless) return false;
  for (const JointState* j : st.joints) {
    // The body at the other end of the joint; it only counts while it is registered and dynamic.
    const Body* other = j->parent == &b ? j->child : j->parent;
    const BodyState* os = other->state_.get();
    if (os && os->world && !os->kinematic) return false;
  }
  return true;
}

void WorldState::unpark(Body& b) {
  BodyState& st = *b.state_;
  if (!st.parked) return;
  st.parked = false;
  noteApplied(st);
  // Where its transform is now: nothing moved it while it was out.
  st.pose = worldPose(b.transform());
  btRigidBody& rb = *st.body;
  const btTransform frame = toBt(st.pose.position, st.pose.rotation) * st.centre;
  rb.setWorldTransform(frame);
  rb.setInterpolationWorldTransform(frame);
  rb.forceActivationState(ACTIVE_TAG);
  st.proxy.movedAt = world.pass;
  st.layer = layerOf(b.gameObject());
  world.addRigidBody(&rb, groupOf(st.layer), maskOf(st.layer));
}

// Called after a joint has stopped working, when its bodies may have nothing left to keep them in
// the Bullet world.
void WorldState::parkIfIdle(Body& b) {
  BodyState* st = b.state_.get();
  if (!st || !st->world || st->parked || !st->body->isInWorld() || !parkable(b)) return;
  world.removeRigidBody(st->body.get());
  st->parked = true;
  noteApplied(*st);
}

void WorldState::applyKinematic(Body& b, bool on) {
  BodyState* st = b.state_.get();
  // Set even when the body is out of the world, so that add picks it up later.
  b.kinematic = on;
  if (!st || !st->world || st->kinematic == on) return;
  st->kinematic = on;
  noteApplied(*st);
  extract(b);
  insert(b);  // from the transform's pose, which the body now leaves or takes over from
  // insert clears velocities only for kinematic bodies. Clearing them here as well makes a body
  // that turns dynamic start at rest, so a push has to come after the switch.
  st->body->setLinearVelocity(btVector3(0, 0, 0));
  st->body->setAngularVelocity(btVector3(0, 0, 0));
}

void WorldState::applyGravity(Body& b, bool on, bool refresh) {
  BodyState* st = b.state_.get();
  b.gravity = on;
  if (!st || !st->world || (st->gravity == on && !refresh)) return;
  st->gravity = on;
  noteApplied(*st);
  btRigidBody& rb = *st->body;
  if (on) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(toBt(settings.gravity));
  } else {
    // The flag keeps Bullet from giving the body the world's gravity again when it is re-added or
    // the world's gravity changes.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  // A sleeping body would not respond to the change until something else woke it.
  if (!st->kinematic) rb.activate(true);
}

void WorldState::applyMass(Body& b, float mass) {
  if (!(mass > 0.0f)) {
    scene.log().warn(b.gameObject().path() + ": Body needs a mass above 0; " + std::to_string(mass) + " is ignored");
    // Restores the last accepted mass, or 1 if the body has no state yet.
    b.mass = b.state_ ? b.state_->mass : 1.0f;
    return;
  }
  b.mass = mass;
  BodyState* st = b.state_.get();
  if (!st || !st->world || st->mass == mass) return;
  st->mass = mass;
  noteApplied(*st);
  // A kinematic body keeps Bullet mass 0; insert uses the stored mass once it turns dynamic.
  if (st->kinematic) return;
  btVector3 inertia(0, 0, 0);
  if (!st->proxy.shapeless) st->body->getCollisionShape()->calculateLocalInertia(mass, inertia);
  st->body->setMassProps(mass, inertia);
  st->body->updateInertiaTensor();
}

void WorldState::applyDamping(Body& b) {
  BodyState* st = b.state_.get();
  if (!st || !st->world) return;
  st->linearDamping = b.linearDamping;
  st->angularDamping = b.angularDamping;
  noteApplied(*st);
  st->body->setDamping(b.linearDamping, b.angularDamping);
}

// ---- joints ----

void WorldState::addJoint(JointState& j) {
  // Makes the states if the bodies have not joined yet; the joint then waits until insert
  // refreshes it. Being in both lists, it is found from either end.
  j.parent->state_.make().joints.push_back(&j);
  j.child->state_.make().joints.push_back(&j);
  refreshJoints(*j.child);
}

void WorldState::removeJoint(JointState& j) {
  if (j.inWorld) world.removeConstraint(j.constraint.get());
  j.inWorld = false;
  for (Body* b : {j.parent, j.child})
    if (BodyState* st = b->state_.get())
      st->joints.erase(std::remove(st->joints.begin(), st->joints.end(), &j), st->joints.end());
}

// A joint works while both its bodies are in the world and one of them is dynamic; it is made,
// and its rest pose taken, when both bodies first are in the world.
void WorldState::refreshJoints(Body& b) {
  for (JointState* j : b.state_->joints) {
    BodyState* pa = j->parent->state_.get();
    BodyState* ch = j->child->state_.get();
    const bool both = pa && ch && pa->world && ch->world;
    const bool want = both && !(pa->kinematic && ch->kinematic);
    if (want) {
      // Brings a parked body's Bullet frame up to date before the joint frames are measured from
      // it, and puts it in the world before the constraint.
      unpark(*j->parent);
      unpark(*j->child);
    }
    if (both && !j->constraint) {
      const Pose bone = worldPose(j->child->transform());
      // The twist axis (the constraint frame's X) runs along the bone's Y axis.
      const Quat along = bone.rotation * angleAxis(90.0f, Vec3(0, 0, 1));
      // The quarter turn about Z takes X (1, 0, 0) to Y (0, 1, 0).
      const btTransform pivot = toBt(bone.position, along);
      // The same pivot expressed in each body's own frame, which may sit at a collider's centre
      // rather than the bone's origin. The two coincide in the rest pose.
      const btTransform inParent = pa->body->getWorldTransform().inverse() * pivot;
      const btTransform inChild = ch->body->getWorldTransform().inverse() * pivot;
      j->constraint = std::make_unique<btConeTwistConstraint>(*pa->body, *ch->body, inParent, inChild);
      // Equal swing limits give a round cone; a swing of 30 degrees becomes about 0.52 radians.
      j->constraint->setLimit(j->swing * kDegToRad, j->swing * kDegToRad, j->twist * kDegToRad);
    }
    if (want && !j->inWorld) {
      // The flag turns off collisions between the two joined bodies, whose shapes may overlap at
      // the joint.
      world.addConstraint(j->constraint.get(), true);
      j->inWorld = true;
    } else if (!want && j->inWorld) {
      // The constraint is kept, so the joint later resumes with its first rest pose.
      world.removeConstraint(j->constraint.get());
      j->inWorld = false;
    }
    if (!want && both) {
      parkIfIdle(*j->parent);
      parkIfIdle(*j->child);
    }
  }
}

}  // namespace eng
