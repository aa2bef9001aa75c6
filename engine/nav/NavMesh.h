#pragma once
// A Detour navigation mesh built with Recast from walkable geometry. Built once per level and
// shared read-only between the scenes that use it.
//
//   eng::NavGeometry g;
//   g.addQuad({-10, -10}, {10, 10}, 0.0f);
//   eng::NavBuildResult r = eng::buildNavMesh(g, eng::NavBuildSettings{});
//   if (!r) log.warn(r.error);
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;

namespace eng {

// Where a build's time goes, in milliseconds (all zero for a mesh read from a baked file).
struct NavBuildStages {
  double rasterise = 0.0;      // the triangles into the heightfield
  double filter = 0.0;         // low obstacles, ledges, low ceilings
  double compact = 0.0;        // the open heightfield and its neighbours
  double erode = 0.0;          // by the agents' radius
  double distanceField = 0.0;  // distance to the borders
  double regions = 0.0;        // watershed
  double contours = 0.0;
  double polygons = 0.0;
  double detail = 0.0;  // the height detail mesh
  double detour = 0.0;  // the Detour tile and its loading
};

struct NavMeshStats {
  int polygons = 0;
  int vertices = 0;
  int gridWidth = 0;               // cells along x
  int gridHeight = 0;              // cells along z
  double buildMilliseconds = 0.0;  // of the build, or of reading a baked mesh
  NavBuildStages stages;
  NavBounds bounds;
};

class NavMesh {
 public:
  // Takes ownership of `mesh`.
  NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings, const NavMeshStats& stats);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Detour's query and crowd classes take a mutable mesh; none of them changes it.
  dtNavMesh& detour() const { return *mesh_; }
  // The settings it was built with (after any coarsening the build needed).
  const NavBuildSettings& settings() const { return settings_; }
  const NavMeshStats& stats() const { return stats_; }

 private:
  dtNavMesh* mesh_;
  NavBuildSettings settings_;
  NavMeshStats stats_;
};

struct NavBuildResult {
  std::shared_ptr<const NavMesh> mesh;
  std::string error;                  // why there is no mesh
  std::vector<std::string> warnings;  // what the build had to adjust or drop
  explicit operator bool() const { return mesh != nullptr; }
};

// Builds a single-tile mesh covering the geometry's bounds. Fails with a message for empty or
// malformed geometry, and when nothing in it is walkable for the agent.
NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace eng
