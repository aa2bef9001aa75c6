#pragma once
// Inside the physics world: the Bullet objects, the records of colliders, bodies, movers and
// joints, and the registration and stepping that the components and PhysicsWorld call.
// Included only by the physics library's own sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/TriggerContacts.h"

namespace eng {

struct MeshShapeCache;

// What a Bullet collision object stands for; its user pointer points here.
struct Proxy {
  GameObject* object = nullptr;
  Collider* collider = nullptr;                   // an object of its own: this collider
  const std::vector<Collider*>* parts = nullptr;  // a body: its colliders, one per shape child
  bool trigger = false;
  bool dynamic = false;
  bool shapeless = false;     // a body without colliders: meets nothing
  std::uint32_t movedAt = 0;  // the overlap pass for which it last moved
};

inline const Proxy* proxyOf(const btCollisionObject* o) { return static_cast<const Proxy*>(o->getUserPointer()); }

// A copy of whether a proxy is a trigger or a dynamic body, kept on its Bullet object (its user
// index, next to the pointer to the proxy) for the pair filter and the broadphase (see
// reacts()); set before the object joins, and left alone while it is in the world.
inline int reactsFlag(const Proxy& p) { return p.trigger || p.dynamic ? 1 : 0; }

// Calls `f(collider, shape, worldTransform)` for each collider a collision object stands for.
template <class F> void forEachPart(const btCollisionObject& o, const Proxy& p, F&& f) {
  const btCollisionShape& shape = *o.getCollisionShape();
  if (p.collider) return f(p.collider, shape, o.getWorldTransform());
  if (!p.parts || p.parts->empty()) return;
  if (shape.isCompound()) {
    const auto& c = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < c.getNumChildShapes() && i < static_cast<int>(p.parts->size()); ++i)
      f((*p.parts)[static_cast<std::size_t>(i)], *c.getChildShape(i), o.getWorldTransform() * c.getChildTransform(i));
    return;
  }
  f(p.parts->front(), shape, o.getWorldTransform());
}

struct ColliderState {
  PhysicsWorld* world = nullptr;  // the world it is in; null when out
  std::uint32_t id = 0;           // order of joining, for a fixed event order
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<MeshShapeCache> mesh;            // keeps a shared mesh tree alive
  btTransform local = btTransform::getIdentity();  // shape frame in the object's frame
  std::unique_ptr<btCollisionObject> object;       // when it stands alone
  Body* partOf = nullptr;
  Proxy proxy;
  Pose pose;  // of its object, as last given to Bullet
  int layer = 0;
  bool upright = false;  // a mover's capsule: position only, never turned
  int index = -1;        // in WorldState::standalone
};

struct JointState;

struct BodyState {
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the shape of a body without colliders
  std::vector<Collider*> parts;
  btTransform centre = btTransform::getIdentity();  // the body's frame in its object's frame
  Proxy proxy;
  Pose pose;  // of its object, as last read or written
  int layer = 0;
  int depth = 0;  // parents of its object: poses are written parents first
  bool kinematic = false;
  bool parked = false;  // kept out of the Bullet world: kinematic, without colliders, joined to nothing dynamic
  bool gravity = true;
  float mass = 1.0f;
  float linearDamping = 0.0f, angularDamping = 0.0f;
  int index = -1;  // in WorldState::bodies
  std::vector<JointState*> joints;
};

struct MoverState {
  Vec3 lastDisplacement{0.0f};
  float fallSpeed = 0.0f;
  unsigned contacts = kTouchedNothing;
  bool onGround = false;
  Vec3 restAt{0.0f};                                 // capsule centre where the last move ended on the ground
  std::uint32_t restPass = 0;                        // the overlap pass that move came before (0: not on the ground)
  std::vector<const btCollisionObject*> candidates;  // reused by every sweep
};

struct JointState {
  Ragdoll* owner = nullptr;
  Body* parent = nullptr;
  Body* child = nullptr;
  float swing = 0.0f, twist = 0.0f;  // degrees
  std::unique_ptr<btConeTwistConstraint> constraint;
  bool inWorld = false;
};

struct RagdollState {
  PhysicsWorld* world = nullptr;
  std::vector<std::unique_ptr<JointState>> joints;
};

// The dynamics world, with the overlap pass run right after its collision detection, so that
// trigger overlaps see the poses the game set before the step.
class SteppedWorld : public btDiscreteDynamicsWorld {
 public:
  SteppedWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
               TriggerContacts& contacts)
      : btDiscreteDynamicsWorld(d, b, s, c), contacts_(contacts) {}
  void performDiscreteCollisionDetection() override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void saveKinematicState(btScalar timeStep) override;
  std::uint32_t pass = 1;  // number of the next overlap pass

 private:
  bool listed(const btRigidBody* body) const;
  void noteAdded(btRigidBody* body);
  TriggerContacts& contacts_;
  // The bodies in the world, each holding its place here in its second user index. A
  // kinematic body here is also flagged static (it has no mass), so it is missing from the
  // world's list of moving bodies.
  std::vector<btRigidBody*> rigidBodies_;
};

// Contacts are made only for pairs of solids; trigger pairs are left to the overlap pass.
class SolidsDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Which pairs the broadphase keeps: layers that meet, not two colliders of one object, and
// either a trigger or a dynamic body among them.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldState {
  WorldState(PhysicsWorld& owner, Scene& scene);
  ~WorldState();

  PhysicsWorld& owner;
  Scene& scene;
  PhysicsSettings settings;
  bool configured = false;

  btDefaultCollisionConfiguration configuration;
  SolidsDispatcher dispatcher;
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  TriggerContacts contacts;
  SteppedWorld world;

  std::vector<Collider*> standalone;  // colliders with a collision object of their own
  std::vector<Body*> bodies;
  // What was last applied of each body's fields, by its index in `bodies`: the per-step check
  // for fields written directly reads these, packed together, rather than every body's own
  // state (thousands of allocations, most of them parked ragdoll bones).
  struct Applied {
    float mass = 1.0f, linearDamping = 0.0f, angularDamping = 0.0f;
    bool kinematic = false, gravity = true, parked = false;
    bool operator==(const Applied&) const = default;
  };
  std::vector<Applied> applied;
  std::vector<Body*> writeOrder;  // dynamic bodies, parents first
  bool writeOrderDirty = false;
  std::uint32_t nextId = 1;
  long steps = 0;

  // Reads the level settings the first time anything joins.
  void configure();
  int groupOf(int layer) const { return static_cast<int>(1u << layer); }
  int maskOf(int layer) const { return static_cast<int>(settings.meets[static_cast<std::size_t>(layer)]); }
  int layerOf(const GameObject& go);

  static ColliderState* stateOf(const Collider& c) { return c.state_.get(); }
  static BodyState* stateOf(const Body& b) { return b.state_.get(); }
  static MoverState* stateOf(const CharacterMover& m) { return m.mover_.get(); }
  static Body* runningBodyOn(const GameObject& go);

  // Registration (WorldRegistry.cpp).
  void add(Collider& c);
  void remove(Collider& c);
  void add(Body& b);
  void remove(Body& b);
  void addJoint(JointState& j);
  void removeJoint(JointState& j);
  void applyKinematic(Body& b, bool on);
  // `refresh`: apply even when unchanged (a new world gravity, a body just added).
  void applyGravity(Body& b, bool on, bool refresh = false);
  void applyMass(Body& b, float mass);
  void applyDamping(Body& b);
  // The body's applied fields, as `applied` keeps them.
  static Applied appliedOf(const BodyState& st) {
    return {st.mass, st.linearDamping, st.angularDamping, st.kinematic, st.gravity, st.parked};
  }
  // Copies the body's applied fields to `applied`; called wherever they change.
  void noteApplied(const BodyState& st) {
    if (st.index >= 0) applied[static_cast<std::size_t>(st.index)] = appliedOf(st);
  }

  // Stepping (WorldStep.cpp).
  void step(float dt);

 private:
  void addStandalone(Collider& c);
  void removeStandalone(Collider& c);
  void rebuild(Body& b);  // its shape from its colliders; re-adds it
  void insert(Body& b);
  void extract(Body& b);
  void refreshJoints(Body& b);
  // A kinematic body without colliders meets nothing and moves nothing: it stays out of the
  // Bullet world (no bounds to update, nothing for the broadphase to test) until it gets a
  // collider, turns dynamic or is joined to a dynamic body.
  bool parkable(const Body& b) const;
  void unpark(Body& b);
  void parkIfIdle(Body& b);
  void syncIn();
  void writeBack();
};

}  // namespace eng
