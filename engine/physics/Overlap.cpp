/*
 * Answers whether two Bullet shapes touch or overlap, without a world or contact points.
 * shapesOverlap takes compounds apart first, then sends each pair of simple shapes to the convex
 * test or the mesh test. The mesh test comes back to the convex test, one triangle at a time.
 * Within the convex test, a sphere against a sphere, box or capsule is settled by plain
 * arithmetic, and the remaining pairs go through GJK. Touching counts as overlap.
 */
#include "engine/physics/Overlap.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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

bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  bool answered = false;
  bool overlap = false;
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    overlap = sphereOverlap(static_cast<const btSphereShape&>(a), ta.getOrigin(), b, tb, answered);
  else if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    overlap = sphereOverlap(static_cast<const btSphereShape&>(b), tb.getOrigin(), a, ta, answered);
  if (answered) return overlap;
  // The distance between the shapes' cores; the margins make up the rest of their size.
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  // For two shapes with margins of 0.04, cores 0.06 apart still overlap, as 0.06 <= 0.08.
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance <= a.getMargin() + b.getMargin();
  // Distance also returns false when the cores themselves intersect, so the status has to be read
  // before that counts as a failure.
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r);  // GJK gave up: they touch at most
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
