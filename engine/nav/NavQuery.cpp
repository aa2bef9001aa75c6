/*
 * Answers nearest-point and path questions on a mesh through one Detour query object. A path snaps
 * both ends to polygons, finds the chain of polygons between them, then pulls that chain into
 * straight corners. The mesh is held by reference, so it must outlive the query.
 */
#include "engine/nav/NavQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <type_traits>

#include "engine/nav/NavMesh.h"

namespace eng {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must match the Detour build");

namespace {
constexpr int kMaxNodes = 4096;
constexpr int kMaxPath = 512;
}  // namespace

float NavPath::length() const {
  float sum = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) sum += glm::distance(points[i - 1], points[i]);
  return sum;
}

NavQuery::NavQuery(const NavMesh& mesh)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {
  query_->init(&mesh.detour(), kMaxNodes);
}

NavQuery::~NavQuery() { dtFreeNavMeshQuery(query_); }

NavPoint NavQuery::nearest(Vec3 p, Vec3 halfExtents) const {
  NavPoint out;
  Vec3 q{0.0f};
  // Detour also reports success when the box holds no polygon, so poly is tested too; position
  // then stays zero.
  if (dtStatusSucceed(query_->findNearestPoly(&p.x, &halfExtents.x, filter_.get(), &out.poly, &q.x)) && out.poly)
    out.position = q;
  return out;
}

NavPoint NavQuery::nearestAnywhere(Vec3 p) const {
  const NavBounds& b = mesh_.stats().bounds;
  const Vec3 center = (b.min + b.max) * 0.5f;
  // The box is centred on p and must reach the far side of the bounds: with p.x = 10 and bounds
  // from 0 to 4, the half extent is 8 + 2 + 1 = 11.
  const Vec3 half = glm::abs(p - center) + (b.max - b.min) * 0.5f + Vec3{1.0f};
  return nearest(p, half);
}

NavPath NavQuery::path(Vec3 from, Vec3 to) const {
  NavPath out;
  const NavPoint start = nearestAnywhere(from);
  const NavPoint goal = nearestAnywhere(to);
  if (!start || !goal) return out;
  dtPolyRef polys[kMaxPath];
  int count = 0;
  if (dtStatusFailed(query_->findPath(start.poly, goal.poly, &start.position.x, &goal.position.x, filter_.get(), polys,
                                      &count, kMaxPath)) ||
      count == 0)
    return out;
  Vec3 end = goal.position;
  out.complete = polys[count - 1] == goal.poly;
  // A partial chain stops short of the goal's polygon, so the path ends at the point of its last
  // polygon closest to the goal.
  if (!out.complete) query_->closestPointOnPoly(polys[count - 1], &goal.position.x, &end.x, nullptr);
  float straight[kMaxPath * 3];
  int corners = 0;
  query_->findStraightPath(&start.position.x, &end.x, polys, count, straight, nullptr, nullptr, &corners, kMaxPath);
  out.points.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) out.points.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
  return out;
}

}  // namespace eng
