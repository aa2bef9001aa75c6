#pragma once
// The benchmark scenes done by hand on a bare Bullet world: the same bodies, the same sweeps and
// the same overlap queries as the engine makes, without the engine around them.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace physics_bench {

class BareWorld {
 public:
  BareWorld();
  ~BareWorld();
  btDiscreteDynamicsWorld& world() { return *world_; }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btBoxShape floorShape_;
  btCollisionObject floor_;
};

// Walkers: per step each makes the sweeps the engine mover makes on open ground (sideways, then
// down, with the same clearance sweep over Bullet's broadphase and GJK), moves its capsule and
// its trigger sphere, the world steps, and every sphere asks what it overlaps.
class BareCharacters {
 public:
  explicit BareCharacters(int count);
  ~BareCharacters();
  void step();
  long overlaps() const { return overlaps_; }

 private:
  struct Walker {
    btCollisionObject capsule, reach;
    btVector3 centre;
    float fall = 0.0f, angle = 0.0f;
    bool onGround = false;
  };
  struct Hit {
    bool hit = false;
    float travel = 0.0f;
    btVector3 normal{0, 0, 0};
  };
  Hit sweep(const Walker& w, const btVector3& from, const btVector3& dir, float length);
  void place(Walker& w);
  void walk(Walker& w, const btVector3& lateral);
  void fallStep(Walker& w);

  BareWorld bare_;
  btCapsuleShape capsuleShape_;
  btSphereShape reachShape_;
  std::vector<std::unique_ptr<Walker>> walkers_;
  std::vector<const btCollisionObject*> scratch_;
  long overlaps_ = 0;
};

// Animated characters as the bare world would keep them while they live: a kinematic capsule
// each, moved round its circle every step; their ragdoll bones are not in the world at all.
class BareAnimated {
 public:
  explicit BareAnimated(int count);
  ~BareAnimated();
  void step();

 private:
  BareWorld bare_;
  btCapsuleShape capsuleShape_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btVector3> centres_;
  float angle_ = 0.0f;
};

// Ragdolls of eleven capsule bodies joined by swing-and-twist joints, pushed over and stepped.
class BareRagdolls {
 public:
  explicit BareRagdolls(int count);
  ~BareRagdolls();
  // Back to standing and pushed, as each measured fall begins.
  void reset();
  void step();
  float lowestHips() const;

 private:
  BareWorld bare_;
  std::vector<std::unique_ptr<btCapsuleShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btTransform> rest_;
  std::vector<std::unique_ptr<btConeTwistConstraint>> joints_;
  int count_;
};

}  // namespace physics_bench
