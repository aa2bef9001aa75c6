/*
 * Runs bench scenes straight on Bullet: kinematic capsules turning in circles, characters moved by
 * clearance sweeps, and jointed ragdolls. BareWorld supplies the world and the floor; each scene
 * adds its objects in its constructor and advances by one kStep per step() call. The world
 * refreshes bounding boxes just for active objects, so code that moves something must keep it
 * active, as BareAnimated does, or update its box by hand, as place() does. Bullet holds plain
 * pointers to the objects, which stay owned on this side.
 */
#include "BareBullet.h"

#include <algorithm>
#include <cmath>

#include "BenchLayout.h"
#include "engine/physics/ClearanceSweep.h"

namespace physics_bench {

namespace {

btVector3 bt(eng::Vec3 v) { return btVector3(v.x, v.y, v.z); }

constexpr int kCapsules = btBroadphaseProxy::KinematicFilter;
constexpr int kSpheres = btBroadphaseProxy::SensorTrigger;

// The sweep filter: not itself, not the trigger spheres.
struct Self {
  // Compared by address with the object a sweep meets. The trigger spheres drop out through
  // hasContactResponse(), since they carry CF_NO_CONTACT_RESPONSE.
  const btCollisionObject* capsule;
  static bool filter(const btBroadphaseProxy* p, const void* context) {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o != static_cast<const Self*>(context)->capsule && o->hasContactResponse();
  }
};

// Counts touching contact points around a reach sphere, leaving out the capsule of the same
// walker. The unit is points, not objects: a pair that reports two touching points adds two.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* own;
  long count = 0;
  explicit Overlaps(const btCollisionObject* o) : own(o) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return p->m_clientObject != own && ContactResultCallback::needsCollision(p);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) ++count;
    return 0;
  }
};

}  // namespace

BareWorld::BareWorld() : floorShape_(btVector3(kFloorHalf, 0.5f, kFloorHalf)) {
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  world_->setGravity(btVector3(0, kGravity, 0));
  world_->setForceUpdateAllAabbs(false);
  floor_.setCollisionShape(&floorShape_);
  // The floor box is 0.5 thick on either side of its centre, so a centre at -0.5 puts the walking
  // surface at y = 0.
  floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  floor_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  floor_.forceActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// Goes from the end because each removal shortens the array. Constraints leave first, while the
// bodies they link are still in the world.
BareWorld::~BareWorld() {
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

// ---- animated characters ----

BareAnimated::BareAnimated(int count) : capsuleShape_(kRadius, kHeight - 2 * kRadius) {
  for (int i = 0; i < count; ++i) {
    // Mass 0 goes with the kinematic flag: the solver does not move these bodies, step() does.
    // Their shared capsule is given kHeight - 2 * kRadius because Bullet measures between the cap
    // centres, which makes the full height kHeight.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &capsuleShape_);
    auto b = std::make_unique<btRigidBody>(info);
    b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // Half a height lifts the start point from the feet to the capsule's centre.
    centres_.push_back(bt(characterStart(i)) + btVector3(0, kHeight / 2, 0));
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), centres_.back()));
    bare_.world().addRigidBody(
        b.get(), btBroadphaseProxy::KinematicFilter,
        btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    bodies_.push_back(std::move(b));
  }
}

BareAnimated::~BareAnimated() = default;

// Positions come from the fixed centres and the running angle, not from the last position, so
// rounding errors do not add up in the path.
void BareAnimated::step() {
  angle_ += kTurn * kStep;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const float a = angle_ + characterPhase(static_cast<int>(i));
    const btVector3 at = centres_[i] + btVector3(std::cos(a), 0, std::sin(a)) * 0.6f;
    bodies_[i]->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), -a), at));
    bodies_[i]->activate(true);
  }
  // With zero substeps allowed, Bullet takes the time given as one variable step, so a call does
  // exactly one step and carries no remainder over.
  bare_.world().stepSimulation(kStep, 0, kStep);
}

// ---- characters ----

BareCharacters::BareCharacters(int count) : capsuleShape_(kRadius, kHeight - 2 * kRadius), reachShape_(kReach) {
  for (int i = 0; i < count; ++i) {
    // Allocated singly, so the addresses given to the world stay valid when walkers_ grows.
    auto w = std::make_unique<Walker>();
    w->centre = bt(characterStart(i)) + btVector3(0, kHeight / 2, 0);
    w->angle = characterPhase(i);
    w->capsule.setCollisionShape(&capsuleShape_);
    w->capsule.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    w->capsule.forceActivationState(ISLAND_SLEEPING);
    w->reach.setCollisionShape(&reachShape_);
    w->reach.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    w->reach.forceActivationState(ISLAND_SLEEPING);
    place(*w);
    // Capsules pair with nothing but bodies; spheres with nothing: their overlaps are asked for.
    bare_.world().addCollisionObject(&w->capsule, kCapsules,
                                     btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | kCapsules));
    bare_.world().addCollisionObject(&w->reach, kSpheres, btBroadphaseProxy::DefaultFilter);
    walkers_.push_back(std::move(w));
  }
}

BareCharacters::~BareCharacters() {
  for (auto& w : walkers_) {
    bare_.world().removeCollisionObject(&w->capsule);
    bare_.world().removeCollisionObject(&w->reach);
  }
}

// The filter context lives on the stack, which is enough because the sweep finishes before the
// return.
BareCharacters::Hit BareCharacters::sweep(const Walker& w, const btVector3& from, const btVector3& dir, float length) {
  const Self self{&w.capsule};
  const eng::ClearanceSweep sweep(bare_.world(), capsuleShape_, kSkin, &Self::filter, &self, scratch_);
  const eng::ClearanceHit c = sweep.sweep(from, dir, length);
  Hit out;
  out.hit = c.hit;
  out.travel = c.travel;
  out.normal = c.normal;
  return out;
}

void BareCharacters::place(Walker& w) {
  w.capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), w.centre));
  w.reach.setWorldTransform(
      btTransform(btQuaternion::getIdentity(), w.centre + btVector3(0, kReachHeight - kHeight / 2, 0)));
  // The first call comes before the objects join the world, when they have no broadphase handle;
  // adding them computes their boxes. Later calls must refresh both boxes, as these objects are
  // asleep and the world's step passes them over.
  if (w.capsule.getBroadphaseHandle()) {
    bare_.world().updateSingleAabb(&w.capsule);
    bare_.world().updateSingleAabb(&w.reach);
  }
}

// The engine mover's sweeps on open ground: sideways at its own height (it tries a step only
// when a wall stops it), then down along the ground.
void BareCharacters::walk(Walker& w, const btVector3& lateral) {
  const btVector3 up(0, 1, 0);
  btVector3 p = w.centre;
  const float l = lateral.length();
  // Needs a lateral move longer than zero, or this divides by zero.
  const btVector3 dir = lateral / l;
  const Hit s = sweep(w, p, dir, l);
  // A hit's travel is held to 0..l: with l = 0.1, a travel of 0.06 moves 0.06 and one of -0.01
  // moves nothing.
  p += dir * (s.hit ? std::clamp(s.travel, 0.0f, l) : l);
  // The downward reach of a step height keeps a grounded walker on the floor; in the air it is
  // zero, so a falling one is not snapped down.
  const Hit d = sweep(w, p, -up, w.onGround ? kStepHeight : 0.0f);
  // A normal with y above 0.7 is a slope of up to about 45 degrees. A steeper hit still sets the
  // height below, but does not count as ground.
  w.onGround = d.hit && d.normal.y() > 0.7f;
  if (d.hit) p -= up * d.travel;
  w.centre = p;
  place(w);
}

// The gravity move: on the ground it has just found, a fall shorter than the skin changes
// nothing and is not swept (as the engine mover does).
void BareCharacters::fallStep(Walker& w) {
  if (w.onGround) {
    w.fall = 0.0f;
    if (-kGravity * kStep * kStep < 0.5f * kSkin) return;
  }
  // Speed is updated before position, and fall is negative on the way down. With gravity -9.81 and
  // a step of 0.02, the first step gives -0.1962 and a drop of about 0.0039.
  w.fall += kGravity * kStep;
  const float drop = -w.fall * kStep;
  const Hit d = sweep(w, w.centre, btVector3(0, -1, 0), drop);
  w.onGround = d.hit && d.normal.y() > 0.7f;
  w.centre.setY(w.centre.y() - (d.hit ? d.travel : drop));
  if (w.onGround) w.fall = 0.0f;
  place(w);
}

void BareCharacters::step() {
  for (auto& w : walkers_) {
    w->angle += kTurn * kStep;
    // The direction has unit length, so the move is kSpeed * kStep long. Walkers go in turn, and
    // later ones sweep against the new places of earlier ones.
    walk(*w, btVector3(std::cos(w->angle), 0, std::sin(w->angle)) * (kSpeed * kStep));
    fallStep(*w);
  }
  bare_.world().stepSimulation(kStep, 0, kStep);
  // A separate loop, so the spheres are tested once the walkers have all moved. The total runs on
  // across steps.
  for (auto& w : walkers_) {
    Overlaps o(&w->capsule);
    bare_.world().contactTest(&w->reach, o);
    overlaps_ += o.count;
  }
}

// ---- ragdolls ----

BareRagdolls::BareRagdolls(int count) : count_(count) {
  // Shapes are made once per bone and shared by the ragdolls. A bone 0.3 high with radius 0.1 gets
  // 0.1 between cap centres; one shorter than its diameter is held at 0 and becomes a sphere.
  for (const BoneLayout& b : kBones)
    shapes_.push_back(std::make_unique<btCapsuleShape>(b.radius, std::max(b.height - 2 * b.radius, 0.0f)));
  for (int r = 0; r < count; ++r) {
    // Bone i of this ragdoll is bodies_[first + i]. Joints wait for a second loop, so a parent's
    // body exists whatever the order of the bones.
    const int first = static_cast<int>(bodies_.size());
    for (int i = 0; i < kBoneCount; ++i) {
      const BoneLayout& b = kBones[i];
      btVector3 inertia;
      shapes_[static_cast<std::size_t>(i)]->calculateLocalInertia(b.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shapes_[static_cast<std::size_t>(i)].get(),
                                                    inertia);
      auto body = std::make_unique<btRigidBody>(info);
      const btTransform at(btQuaternion::getIdentity(), bt(ragdollStart(r) + boneRest(i) + b.centre));
      body->setWorldTransform(at);
      body->setDamping(kLinearDamping, kAngularDamping);
      rest_.push_back(at);
      bare_.world().addRigidBody(body.get());
      bodies_.push_back(std::move(body));
    }
    for (int i = 0; i < kBoneCount; ++i) {
      const BoneLayout& b = kBones[i];
      if (b.parent < 0) continue;
      btRigidBody& pa = *bodies_[static_cast<std::size_t>(first + b.parent)];
      btRigidBody& ch = *bodies_[static_cast<std::size_t>(first + i)];
      // The joint twists about its frame's x axis; a quarter turn about z lays that axis along the
      // upright bone. Both local frames come from this one world pivot, so the joint starts
      // without strain.
      const btTransform pivot(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), bt(ragdollStart(r) + boneRest(i)));
      auto j = std::make_unique<btConeTwistConstraint>(pa, ch, pa.getWorldTransform().inverse() * pivot,
                                                       ch.getWorldTransform().inverse() * pivot);
      j->setLimit(kSwing * SIMD_RADS_PER_DEG, kSwing * SIMD_RADS_PER_DEG, kTwist * SIMD_RADS_PER_DEG);
      // The flag turns off collisions between the two linked bodies, whose capsules may overlap at
      // the joint.
      bare_.world().addConstraint(j.get(), true);
      joints_.push_back(std::move(j));
    }
  }
  reset();
}

// Joints go first because they refer to the bodies.
BareRagdolls::~BareRagdolls() {
  for (auto& j : joints_) bare_.world().removeConstraint(j.get());
  for (auto& b : bodies_) bare_.world().removeRigidBody(b.get());
}

// Puts the bodies back at rest and starts the next fall. Clearing the deactivation time matters as
// much as waking them: a body that had come to rest would otherwise soon sleep again. The push
// follows the clearing of velocities, which would wipe it out.
void BareRagdolls::reset() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    btRigidBody& b = *bodies_[i];
    b.setWorldTransform(rest_[i]);
    b.setInterpolationWorldTransform(rest_[i]);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
  }
  for (int r = 0; r < count_; ++r)
    bodies_[static_cast<std::size_t>(r * kBoneCount)]->applyCentralImpulse(btVector3(0, 0, -kPush));
}

void BareRagdolls::step() { bare_.world().stepSimulation(kStep, 0, kStep); }

// Looks at bone 0 of each ragdoll, the one reset() pushes, and takes the height of its centre.
// Without ragdolls the result is 1e9.
float BareRagdolls::lowestHips() const {
  float y = 1e9f;
  for (int r = 0; r < count_; ++r)
    y = std::min(y, bodies_[static_cast<std::size_t>(r * kBoneCount)]->getWorldTransform().getOrigin().y());
  return y;
}

}  // namespace physics_bench
