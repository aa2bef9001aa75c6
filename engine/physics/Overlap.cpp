#include "engine/physics/Overlap.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cassert>

namespace eng {

namespace {

// Spheres, the commonest trigger, against the commonest solids: the nearest point is plain.
bool sphereOverlap(const btSphereShape& sphere, const btVector3& centre, const btConvexShape& b, const btTransform& tb,
                   bool& answered) {
  answered = true;
  const btScalar r = sphere.getRadius();
  switch (b.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      // Squared lengths save a square root: radii 1 and 2 give rr = 3, so centres up to 9 apart
      // squared overlap.
      const btScalar rr = r + static_cast<const btSphereShape&>(b).getRadius();
      return (centre - tb.getOrigin()).length2() <= rr * rr;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 p = tb.invXform(centre);
      const btVector3 half = static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin();
      // The box point nearest the centre, by clamping each axis: with half extents of 1, p = (3,
      // 0.5, 0) gives q = (1, 0.5, 0), a distance of 2. A centre inside the box gives q = p, so
      // the distance is 0.
      btVector3 q = p;
      q.setMax(-half);
      q.setMin(half);
      return (p - q).length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(b);
      const btVector3 p = tb.invXform(centre);
      btVector3 q(0, 0, 0);
      // The nearest point of the capsule's inner segment; the half height leaves out the caps,
      // which the added radius covers.
      q[c.getUpAxis()] = btClamped(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
      const btScalar rr = r + c.getRadius();
      return (p - q).length2() <= rr * rr;
    }
    // Not a "no": the caller must look at `answered` before it uses the result, and goes on to
    // GJK.
    default: answered = false; return false;
  }
}

// The least squared distance from the segment p0..p1 to the box of half extents `half` about
// the origin. Between the points where the segment crosses a face's plane, the distance
// squared is one quadratic (the sum over the axes the point is outside of); its least value
// on each piece is the answer's candidate.
btScalar segmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& half) {
  const btVector3 d = p1 - p0;
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const btScalar face : {-half[i], half[i]}) {
      const btScalar t = (face - p0[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int k = n++;
      for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
      cuts[k] = t;
    }
  }
  cuts[n++] = 1;
  auto outside2 = [&](btScalar t) {
    const btVector3 p = p0 + d * t;
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar out = btFabs(p[i]) - half[i];
      if (out > 0) sum += out * out;
    }
    return sum;
  };
  btScalar best = outside2(0);
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    if (!(lo < hi)) continue;
    const btVector3 mid = p0 + d * ((lo + hi) / 2);
    btScalar slope = 0, curve = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar face = mid[i] > half[i] ? half[i] : mid[i] < -half[i] ? -half[i] : 0;
      if (face == 0) continue;
      slope += (p0[i] - face) * d[i];
      curve += d[i] * d[i];
    }
    const btScalar t = curve > 0 ? btClamped(-slope / curve, lo, hi) : lo;
    best = btMin(best, btMin(outside2(t), outside2(hi)));
  }
  return best;
}

// A capsule against a box that it clearly misses. GJK measures the distance from the
// capsule's core segment to the box's core (the box less its margin) against the sum of their
// margins (the capsule's is its radius). Its distance is never below the true one, but now and
// then it stops well above it, and so misses shapes that overlap: only a clear miss, the true
// distance worked out exactly and a hair beyond the margins, is answered here, where GJK says
// the same; the rest is left to GJK, so that the answer is always its own.
bool capsuleBoxOverlap(const btCapsuleShape& c, const btTransform& tc, const btBoxShape& b, const btTransform& tb,
                       bool& answered) {
  constexpr btScalar kHair = 1e-3f;  // metres
  const btVector3& half = b.getHalfExtentsWithoutMargin();
  btVector3 end(0, 0, 0);
  end[c.getUpAxis()] = c.getHalfHeight();
  const btTransform inBox = tb.inverseTimes(tc);
  const btScalar clear = c.getMargin() + b.getMargin() + kHair;
  answered = segmentBoxDistance2(inBox * end, inBox * -end, half) > clear * clear;
  return false;
}

// The distance between the shapes' cores by GJK; the margins make up the rest of their size.
bool gjkOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance <= a.getMargin() + b.getMargin();
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r);  // GJK gave up: they touch at most
}

bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  bool answered = false;
  bool overlap = false;
  const int typeA = a.getShapeType(), typeB = b.getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE)
    overlap = sphereOverlap(static_cast<const btSphereShape&>(a), ta.getOrigin(), b, tb, answered);
  else if (typeB == SPHERE_SHAPE_PROXYTYPE)
    overlap = sphereOverlap(static_cast<const btSphereShape&>(b), tb.getOrigin(), a, ta, answered);
  else if (typeA == CAPSULE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
    overlap =
        capsuleBoxOverlap(static_cast<const btCapsuleShape&>(a), ta, static_cast<const btBoxShape&>(b), tb, answered);
  else if (typeA == BOX_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE)
    overlap =
        capsuleBoxOverlap(static_cast<const btCapsuleShape&>(b), tb, static_cast<const btBoxShape&>(a), ta, answered);
  if (answered) {
    assert(typeA == SPHERE_SHAPE_PROXYTYPE || typeB == SPHERE_SHAPE_PROXYTYPE || overlap == gjkOverlap(a, ta, b, tb));
    return overlap;
  }
  return gjkOverlap(a, ta, b, tb);
}

// Tests each triangle Bullet hands over. Triangles come in the mesh's own frame, so the convex
// shape is brought into that frame and the triangle keeps the identity transform.
struct TriangleOverlap : btTriangleCallback {
  const btConvexShape& convex;
  btTransform convexInMesh;
  bool hit = false;
  TriangleOverlap(const btConvexShape& c, const btTransform& t) : convex(c), convexInMesh(t) {}
  void processTriangle(btVector3* tri, int, int) override {
    // The callback cannot stop the walk, so later triangles are passed over cheaply once one has
    // hit.
    if (hit) return;
    btTriangleShape t(tri[0], tri[1], tri[2]);
    // A triangle shape starts with a default margin, which would make the surface count as thicker
    // than it is.
    t.setMargin(0.0f);
    hit = convexOverlap(convex, convexInMesh, t, btTransform::getIdentity());
  }
};

bool meshOverlap(const btConvexShape& convex, const btTransform& tc, const btConcaveShape& mesh,
                 const btTransform& tm) {
  const btTransform inMesh = tm.inverse() * tc;
  btVector3 lo, hi;
  // Bounds in the mesh's frame, to match the triangles that processAllTriangles picks by them.
  convex.getAabb(inMesh, lo, hi);
  TriangleOverlap cb(convex, inMesh);
  mesh.processAllTriangles(&cb, lo, hi);
  return cb.hit;
}

}  // namespace

bool shapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
  if (a.isCompound()) {
    const auto& c = static_cast<const btCompoundShape&>(a);
    for (int i = 0; i < c.getNumChildShapes(); ++i)
      if (shapesOverlap(*c.getChildShape(i), ta * c.getChildTransform(i), b, tb)) return true;
    return false;
  }
  // Swapped so that the branch above takes b apart. When both are compounds, the children of a are
  // split off first, so each part of one meets each part of the other until a pair overlaps.
  if (b.isCompound()) return shapesOverlap(b, tb, a, ta);
  if (a.isConvex() && b.isConvex())
    return convexOverlap(static_cast<const btConvexShape&>(a), ta, static_cast<const btConvexShape&>(b), tb);
  if (a.isConvex() && b.isConcave())
    return meshOverlap(static_cast<const btConvexShape&>(a), ta, static_cast<const btConcaveShape&>(b), tb);
  if (a.isConcave() && b.isConvex())
    return meshOverlap(static_cast<const btConvexShape&>(b), tb, static_cast<const btConcaveShape&>(a), ta);
  return false;
}

}  // namespace eng
