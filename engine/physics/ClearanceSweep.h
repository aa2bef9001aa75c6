#pragma once
// How far a convex shape can travel along a direction and keep a clearance from what it meets.
//
// Candidates come from the broadphase over the swept bounds and pass a filter on their proxy
// before any shape test. A convex candidate is approached by conservative advancement on
// Bullet's GJK distance, aiming at the clearance rather than at contact: on flat ground one
// distance query answers, where a full cast needs several near contact. Other candidates
// (triangle meshes, compounds) take Bullet's own cast. The shape only translates.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace eng {

struct ClearanceHit {
  bool hit = false;
  // Distance it can travel, at most the length asked; negative (down to -clearance) when it
  // starts closer than the clearance to a surface it moves towards.
  float travel = 0.0f;
  btVector3 normal{0, 1, 0};  // of the surface met, towards the shape
  btVector3 point{0, 0, 0};   // on the surface met
  const btCollisionObject* object = nullptr;
};

class ClearanceSweep {
 public:
  using Filter = bool (*)(const btBroadphaseProxy* proxy, const void* context);

  ClearanceSweep(const btCollisionWorld& world, const btConvexShape& shape, float clearance, Filter filter,
                 const void* context, std::vector<const btCollisionObject*>& scratch)
      : world_(world), shape_(shape), clearance_(clearance), filter_(filter), context_(context), scratch_(scratch) {}

  // `dir` is a unit vector; `length` may be 0 (a probe of what is within the clearance ahead).
  ClearanceHit sweep(const btVector3& from, const btVector3& dir, float length) const;

 private:
  bool approach(const btCollisionObject& o, const btVector3& from, const btVector3& dir, float length,
                ClearanceHit& best) const;
  bool cast(const btCollisionObject& o, const btVector3& from, const btVector3& dir, float length,
            ClearanceHit& best) const;

  const btCollisionWorld& world_;
  const btConvexShape& shape_;
  float clearance_;
  Filter filter_;
  const void* context_;
  std::vector<const btCollisionObject*>& scratch_;
};

}  // namespace eng
