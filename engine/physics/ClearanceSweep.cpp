/*
 * Finds how far a convex shape can travel before its clearance to some candidate runs out. A sweep
 * gathers candidates into the caller's scratch list, then hands each to approach when its shape is
 * convex and to cast otherwise. Both report through keep, so one ClearanceHit carries the nearest
 * stop from candidate to candidate. That running result also lets approach drop a candidate as
 * soon as it proves farther away.
 */
#include "engine/physics/ClearanceSweep.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace eng {

namespace {

constexpr int kMaxSteps = 16;

struct Gather : btBroadphaseAabbCallback {
  ClearanceSweep::Filter filter;
  const void* context;
  std::vector<const btCollisionObject*>& out;
  Gather(ClearanceSweep::Filter f, const void* c, std::vector<const btCollisionObject*>& o)
      : filter(f), context(c), out(o) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (filter(proxy, context)) out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Bullet's cast, keeping only surfaces the shape moves towards.
struct Approaching : btCollisionWorld::ClosestConvexResultCallback {
  btVector3 dir;
  Approaching(const btVector3& a, const btVector3& b, const btVector3& d) : ClosestConvexResultCallback(a, b), dir(d) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Skipping the base class leaves the closest fraction and the hit unset, so a surface the
    // shape leaves or moves parallel to cannot hide one behind it.
    if (n.dot(dir) >= 0.0f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

void keep(ClearanceHit& best, float travel, const btVector3& normal, const btVector3& point,
          const btCollisionObject& o) {
  // On equal travel the first candidate found stays.
  if (best.hit && travel >= best.travel) return;
  best.hit = true;
  best.travel = travel;
  best.normal = normal;
  best.point = point;
  best.object = &o;
}

}  // namespace

ClearanceHit ClearanceSweep::sweep(const btVector3& from, const btVector3& dir, float length) const {
  ClearanceHit best;
  best.travel = length;
  btVector3 lo, hi, lo2, hi2;
  shape_.getAabb(btTransform(btQuaternion::getIdentity(), from), lo, hi);
  // The far box lies one clearance past the end, because a surface just beyond the requested
  // length can still shorten the travel.
  shape_.getAabb(btTransform(btQuaternion::getIdentity(), from + dir * (length + clearance_)), lo2, hi2);
  lo.setMin(lo2);
  hi.setMax(hi2);
  scratch_.clear();
  Gather gather(filter_, context_, scratch_);
  const_cast<btCollisionWorld&>(world_).getBroadphase()->aabbTest(lo, hi, gather);
  for (const btCollisionObject* o : scratch_) {
    if (o->getCollisionShape()->isConvex()) approach(*o, from, dir, length, best);
    else cast(*o, from, dir, length, best);
  }
  return best;
}

// Conservative advancement: the distance to the candidate less the clearance can be travelled
// safely at the speed the motion closes in on it.
bool ClearanceSweep::approach(const btCollisionObject& o, const btVector3& from, const btVector3& dir, float length,
                              ClearanceHit& best) const {
  const auto& other = static_cast<const btConvexShape&>(*o.getCollisionShape());
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector gjk(&shape_, &other, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA.setIdentity();
  in.m_transformB = o.getWorldTransform();
  const float tolerance = std::max(0.1f * clearance_, 1e-4f);
  const float limit = best.hit ? best.travel : length;
  float along = 0.0f;
  btPointCollector out;
  for (int i = 0; i < kMaxSteps; ++i) {
    in.m_transformA.setOrigin(from + dir * along);
    // A collector keeps the smallest distance it has seen, so reusing one would hold on to an
    // earlier step's result.
    out = btPointCollector();
    gjk.getClosestPoints(in, out, nullptr);
    if (!out.m_hasResult) return false;
    // The normal points from the candidate towards the shape, so closing is 1 head on and falls to
    // 0 when moving parallel to the surface.
    const float closing = -dir.dot(out.m_normalOnBInWorld);
    if (closing <= 1e-4f) return false;  // passing by or leaving it
    const float gap = out.m_distance - clearance_;
    if (gap <= tolerance) {
      // With clearance 0.04 and a start 0.01 from a wall met head on, gap is -0.03 and so is the
      // travel. At a grazing angle the division grows large, hence the cap at one clearance.
      if (i == 0 && gap < 0.0f) along = std::max(gap / closing, -clearance_);  // too close already: back off
      keep(best, along, out.m_normalOnBInWorld, out.m_pointInWorld, o);
      return true;
    }
    // Head on from 1.0 away with clearance 0.04, this advances 0.96 and the next query finds no
    // gap left. With closing at 0.5 it advances 1.92, which uses up the same gap.
    along += gap / closing;
    if (along >= limit) return false;
  }
  keep(best, along, out.m_normalOnBInWorld, out.m_pointInWorld, o);  // close enough to stop short
  return true;
}

bool ClearanceSweep::cast(const btCollisionObject& o, const btVector3& from, const btVector3& dir, float length,
                          ClearanceHit& best) const {
  const float reach = length + clearance_;
  const btVector3 to = from + dir * reach;
  Approaching cb(from, to, dir);
  btCollisionWorld::objectQuerySingle(&shape_, btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(&o),
                                      o.getCollisionShape(), o.getWorldTransform(), cb, 0.0f);
  if (!cb.hasHit()) return false;
  // For length 1 and clearance 0.04 the cast covers 1.04; a hit at fraction 0.5 lies 0.52 along,
  // leaving a travel of 0.48. A hit at fraction 0 gives -0.04.
  const float travel = std::max(cb.m_closestHitFraction * reach - clearance_, -clearance_);
  if (travel >= length) return false;  // it can go all the way
  keep(best, travel, cb.m_hitNormalWorld.normalized(), cb.m_hitPointWorld, o);
  return true;
}

}  // namespace eng
