#pragma once
// Questions about a navigation mesh: the nearest point on it, the path between two points.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavMesh;
using NavPolyRef = std::uint32_t;  // a Detour polygon reference; 0 is none

struct NavPoint {
  NavPolyRef poly = 0;
  Vec3 position{0.0f};
  explicit operator bool() const { return poly != 0; }
};

struct NavPath {
  std::vector<Vec3> points;  // start, corners, end
  bool complete = false;     // false: the end is the reachable point nearest the goal
  float length() const;
};

class NavQuery {
 public:
  explicit NavQuery(const NavMesh& mesh);
  ~NavQuery();
  NavQuery(const NavQuery&) = delete;
  NavQuery& operator=(const NavQuery&) = delete;

  const NavMesh& mesh() const { return mesh_; }

  // The mesh point nearest to `p` inside the box of `halfExtents` around it; none when the
  // box holds no mesh.
  NavPoint nearest(Vec3 p, Vec3 halfExtents) const;
  // The mesh point nearest to `p`, however far.
  NavPoint nearestAnywhere(Vec3 p) const;
  // From `from` to `to`, each first brought to the nearest mesh point. Empty when the mesh is
  // empty.
  NavPath path(Vec3 from, Vec3 to) const;

  // For the crowd and the agents, which work on Detour directly.
  dtNavMeshQuery& detour() const { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  const NavMesh& mesh_;
  dtNavMeshQuery* query_;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace eng
