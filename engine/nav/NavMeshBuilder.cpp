// Geometry -> Recast heightfield -> regions -> polygon mesh -> Detour tile.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace eng {

// Builds a single-tile Detour mesh from a triangle list. buildNavMesh checks the input, coarsens
// the cells where the level needs it, converts the settings to cell counts and drives one
// RecastRun through voxelise, regions and polygons, in that order, since each step works on what
// the one before left in the run's members. The polygons then get their flags and are copied into
// a Detour tile. A failure comes back as text in the result, with its mesh left null. On success
// the NavMesh owns the dtNavMesh and frees it in its destructor.
NavMesh::NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings, const NavMeshStats& stats)
    : mesh_(mesh), settings_(settings), stats_(stats) {}

NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

namespace {

// Keeps Recast's error and warning lines; its timers are not used.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string error;
  std::vector<std::string> warnings;

 protected:
  // The first error is kept because later ones tend to follow from it. Warnings stop at eight, so
  // a bad level cannot flood the result, and progress messages are dropped.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<std::size_t>(len));
    if (category == RC_LOG_WARNING && warnings.size() < 8) warnings.emplace_back(msg, static_cast<std::size_t>(len));
  }
};

// Recast's objects come from its own allocator, so each unique_ptr needs the matching free
// function instead of delete. An early return then releases whatever the run had built so far.
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct FreeNavMesh {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

// Spans store their heights in 13 bits; a taller level is built with taller cells.
constexpr double kMaxLayers = 4000.0;

// Detour's default query filter passes a polygon when it has at least one included flag, so a
// polygon left at 0 is closed to it.
constexpr unsigned short kWalkableFlag = 1;

// %g drops trailing zeros, so 0.3 reads "0.3" where std::to_string would give "0.300000".
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Returns the reason for refusal, or an empty string. The size checks come first so that the
// vertex and triangle counts are exact; the index check lets walkableAreas read vertices without
// testing again.
std::string checkGeometry(const NavGeometry& g) {
  if (g.vertices.size() % 3 != 0) return "navigation geometry: the vertex list is not a list of x, y, z triples";
  if (g.indices.size() % 3 != 0) return "navigation geometry: the index list is not a list of triangles";
  if (g.empty()) return "navigation geometry: there are no triangles to build from";
  for (float v : g.vertices)
    if (!std::isfinite(v)) return "navigation geometry: a vertex coordinate is not a finite number";
  const int n = g.vertexCount();
  for (int i : g.indices)
    if (i < 0 || i >= n)
      return "navigation geometry: triangle index " + std::to_string(i) + " is outside the " + std::to_string(n) +
             " vertices";
  return {};
}

// Cells coarse enough for the level: a grid of at most `maxCells` columns and of heights Recast
// can store. Each coarsening is told in `warnings`.
NavBuildSettings fitToLevel(const NavBuildSettings& requested, const NavBounds& bounds,
                            std::vector<std::string>& warnings) {
  // Works on a copy in which at most the two cell sizes change. The agent's dimensions stay in
  // world units and are converted to cells afterwards, from the coarser sizes.
  NavBuildSettings s = requested;
  const Vec3 size = bounds.max - bounds.min;
  const double columns = (double(size.x) / s.cellSize + 1.0) * (double(size.z) / s.cellSize + 1.0);
  // With a limit of 1,000,000 and a level of 999 x 999, cells of 0.5 need 1999 x 1999 columns,
  // about four million. The area with one unit added per side is 1,000,000, so the new size is 1 *
  // 1.05 = 1.05, which gives about 907,000 columns.
  if (columns > s.maxCells) {
    const double area = (double(size.x) + 1.0) * (double(size.z) + 1.0);
    const float coarser = static_cast<float>(std::sqrt(area / s.maxCells) * 1.05);
    warnings.push_back("navigation: the level is too large for cells of " + number(s.cellSize) +
                       "; building with cells of " + number(coarser));
    s.cellSize = coarser;
  }
  // The agent's height counts because recastConfig adds it as headroom. A level 998 tall with an
  // agent of 2 needs 5000 layers at 0.2; cells of 1000 / 4000 * 1.05 = 0.2625 bring that to about
  // 3810.
  if ((size.y + s.agentHeight) / s.cellHeight > kMaxLayers) {
    const float coarser = static_cast<float>((size.y + s.agentHeight) / kMaxLayers) * 1.05f;
    warnings.push_back("navigation: the level is too tall for cells of height " + number(s.cellHeight) +
                       "; building with " + number(coarser));
    s.cellHeight = coarser;
  }
  return s;
}

// The settings in Recast's cells, over the geometry's bounds.
rcConfig recastConfig(const NavBuildSettings& s, const NavBounds& bounds) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Each rounding goes against the agent, so the mesh does not promise room it lacks. With cells
  // of 0.25, a height of 1.8 becomes 8 cells (7.2 up), a climb of 0.4 becomes 1 (1.6 down) and a
  // radius of 0.4 becomes 2 (1.6 up).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The setting is the side of a square in world units, while Recast wants an area in cells: a
  // size of 2 with cells of 0.25 gives 8 * 8 = 64.
  cfg.minRegionArea = static_cast<int>(rcSqr(s.regionMinSize / cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(rcSqr(s.regionMergeSize / cfg.cs));
  // Detour refuses polygons with more vertices than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Sampling finer than the cells adds no height information, and Recast reads 0 as no sampling.
  // With cells of 0.3, any distance below 0.27 switches it off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0.0f : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  // A cell of margin around the geometry (flat or thin geometry would give an empty grid)
  // and headroom above the highest floor.
  rcVcopy(cfg.bmin, &bounds.min.x);
  rcVcopy(cfg.bmax, &bounds.max.x);
  cfg.bmin[0] -= cfg.cs;
  cfg.bmin[2] -= cfg.cs;
  cfg.bmax[0] += cfg.cs;
  cfg.bmax[2] += cfg.cs;
  cfg.bmax[1] += s.agentHeight;
  // Must follow the widening above, since the grid is measured from these bounds: 10 units at
  // cells of 0.5 become 11 with the margins, so 22 columns.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Walkable triangles by slope, judged on either side (see NavGeometry.h).
std::vector<unsigned char> walkableAreas(const NavGeometry& geometry, float slopeDegrees) {
  const int triangles = geometry.triangleCount();
  // Triangles that stay at the null area are still rasterised, so steep faces block the way as
  // walls.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangles), RC_NULL_AREA);
  // The upward share of a unit normal is the cosine of the slope, so a limit of 45 degrees asks
  // for at least about 0.707.
  const float minUp = std::cos(slopeDegrees * kDegToRad);
  const float* v = geometry.vertices.data();
  const int* tri = geometry.indices.data();
  for (int t = 0; t < triangles; ++t) {
    const float* a = v + 3 * tri[3 * t];
    const float* b = v + 3 * tri[3 * t + 1];
    const float* c = v + 3 * tri[3 * t + 2];
    const Vec3 n = glm::cross(Vec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vec3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
    const float len = glm::length(n);
    // Taking the absolute value makes winding irrelevant. The length test keeps a triangle without
    // area from dividing by zero; it stays unwalkable.
    if (len > 1e-12f && std::abs(n.y) / len >= minUp) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
  }
  return areas;
}

// One run of Recast, from the geometry to polygons with their height detail. Each step returns
// the name of what failed, or null; a step's intermediate data is freed once it has been used.
class RecastRun {
 public:
  // Both arguments are kept by reference and must outlive the run. The stage clock starts here
  // too.
  RecastRun(const rcConfig& cfg, NavBuildStages& stages) : cfg_(cfg), stages_(stages) {}

  BuildContext ctx;

  const char* voxelise(const NavGeometry& geometry, float slopeDegrees) {
    solid_.reset(rcAllocHeightfield());
    if (!solid_ || !rcCreateHeightfield(&ctx, *solid_, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs, cfg_.ch))
      return "allocating the heightfield";
    const std::vector<unsigned char> areas = walkableAreas(geometry, slopeDegrees);
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), geometry.vertexCount(), geometry.indices.data(),
                              areas.data(), geometry.triangleCount(), *solid_, cfg_.walkableClimb))
      return "rasterising the geometry";
    lap(stages_.rasterise);
    // The order matters: this filter marks low obstacles as walkable, and the next two take away
    // ledges and spots without headroom. Run last, it could bring back spans they had refused.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg_.walkableClimb, *solid_);
    rcFilterLedgeSpans(&ctx, cfg_.walkableHeight, cfg_.walkableClimb, *solid_);
    rcFilterWalkableLowHeightSpans(&ctx, cfg_.walkableHeight, *solid_);
    lap(stages_.filter);
    return nullptr;
  }

  // Watershed regions: the best-shaped polygons for open ground.
  const char* regions() {
    chf_.reset(rcAllocCompactHeightfield());
    if (!chf_ || !rcBuildCompactHeightfield(&ctx, cfg_.walkableHeight, cfg_.walkableClimb, *solid_, *chf_))
      return "compacting the heightfield";
    // The compact form replaces the solid one, so regions() cannot run again without a new
    // voxelise().
    solid_.reset();
    lap(stages_.compact);
    // Erosion comes before the distance field, which has to measure from the shrunken borders.
    // Afterwards an agent's centre can stand anywhere on the mesh without its body reaching into a
    // wall.
    if (!rcErodeWalkableArea(&ctx, cfg_.walkableRadius, *chf_)) return "eroding by the agent radius";
    lap(stages_.erode);
    if (!rcBuildDistanceField(&ctx, *chf_)) return "building the distance field";
    lap(stages_.distanceField);
    // The 0 is the border width: a single tile has no neighbours to overlap with.
    if (!rcBuildRegions(&ctx, *chf_, 0, cfg_.minRegionArea, cfg_.mergeRegionArea)) return "building regions";
    lap(stages_.regions);
    return nullptr;
  }

  const char* polygons() {
    contours_.reset(rcAllocContourSet());
    if (!contours_ || !rcBuildContours(&ctx, *chf_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *contours_))
      return "tracing contours";
    lap(stages_.contours);
    pmesh_.reset(rcAllocPolyMesh());
    if (!pmesh_ || !rcBuildPolyMesh(&ctx, *contours_, cfg_.maxVertsPerPoly, *pmesh_)) return "building polygons";
    lap(stages_.polygons);
    dmesh_.reset(rcAllocPolyMeshDetail());
    if (!dmesh_ ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh_, *chf_, cfg_.detailSampleDist, cfg_.detailSampleMaxError, *dmesh_))
      return "building the height detail";
    lap(stages_.detail);
    // The compact heightfield has to last until here because the height detail is sampled from it.
    // The two polygon meshes stay for the caller.
    chf_.reset();
    contours_.reset();
    return nullptr;
  }

  // Valid only once polygons() has returned null, and as long as the run lives. Mutable because
  // buildNavMesh writes the polygon flags into it.
  rcPolyMesh& polyMesh() const { return *pmesh_; }
  const rcPolyMeshDetail& detail() const { return *dmesh_; }

  // The time since the last lap (or the run's start) goes to `stage`.
  void lap(double& stage) {
    const auto now = std::chrono::steady_clock::now();
    stage = std::chrono::duration<double, std::milli>(now - lapStart_).count();
    lapStart_ = now;
  }

 private:
  const rcConfig& cfg_;
  NavBuildStages& stages_;
  std::chrono::steady_clock::time_point lapStart_ = std::chrono::steady_clock::now();
  std::unique_ptr<rcHeightfield, FreeHeightfield> solid_;
  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf_;
  std::unique_ptr<rcContourSet, FreeContours> contours_;
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh_;
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh_;
};

// Why the polygons cannot make a tile, or nothing.
std::string checkPolygons(const rcPolyMesh& pmesh, const NavBuildSettings& s) {
  // Recast reports success for an empty result, so this is where a level without walkable ground
  // gets its explanation.
  if (pmesh.npolys == 0)
    return "navigation: nothing in the geometry is walkable for an agent of radius " + number(s.agentRadius) +
           ", height " + number(s.agentHeight) + " and slope " + number(s.agentSlope);
  // Detour indexes a tile's vertices with 16 bits and refuses 65,535 or more.
  if (pmesh.nverts >= 0xffff)
    return "navigation: the mesh has too many vertices (" + std::to_string(pmesh.nverts) +
           ") for one tile; use larger cells";
  return {};
}

// The Detour tile of the polygons, loaded in a navigation mesh; null with `error` set when
// Detour refuses them.
std::unique_ptr<dtNavMesh, FreeNavMesh> detourMesh(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                                                   const NavBuildSettings& s, const rcConfig& cfg, std::string& error) {
  // Zeroed, so the tile sits at position 0, 0 and has no off-mesh connections.
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  // These three are in world units, unlike their namesakes in `cfg`, which count cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  // The polygon vertices are cell coordinates counted from this corner, so the geometry's own
  // bounds, which lack the margin, would shift the mesh.
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "navigation: Detour refused the polygon mesh";
    return nullptr;
  }
  std::unique_ptr<dtNavMesh, FreeNavMesh> nav(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns the tile data from here on and frees it with itself.
  if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // init takes the data only when it succeeds
    error = "navigation: Detour could not load the tile";
    return nullptr;
  }
  return nav;
}

}  // namespace

NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& requested) {
  const auto started = std::chrono::steady_clock::now();
  NavBuildResult result;
  if (std::string bad = checkGeometry(geometry); !bad.empty()) {
    result.error = std::move(bad);
    return result;
  }
  const NavBounds bounds = geometry.bounds();
  // Everything below must use `s` and not `requested`, or the cell counts and the stored settings
  // would disagree with the grid.
  const NavBuildSettings s = fitToLevel(requested, bounds, result.warnings);
  const rcConfig cfg = recastConfig(s, bounds);

  NavBuildStages stages;
  RecastRun run(cfg, stages);
  // `failed` keeps the name of the first step that failed and skips the rest, which would
  // otherwise work on data that was never built.
  const char* failed = run.voxelise(geometry, s.agentSlope);
  if (!failed) failed = run.regions();
  if (!failed) failed = run.polygons();
  if (failed) {
    result.error =
        std::string("navigation: ") + failed + " failed" + (run.ctx.error.empty() ? "" : ": " + run.ctx.error);
    result.warnings.insert(result.warnings.end(), run.ctx.warnings.begin(), run.ctx.warnings.end());
    return result;
  }
  rcPolyMesh& pmesh = run.polyMesh();
  if (std::string bad = checkPolygons(pmesh, s); !bad.empty()) {
    result.error = std::move(bad);
    return result;
  }
  // Must come before detourMesh, which copies the flags into the tile.
  for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  std::unique_ptr<dtNavMesh, FreeNavMesh> nav = detourMesh(pmesh, run.detail(), s, cfg, result.error);
  if (!nav) return result;
  // The last lap ended with the height detail, so this one also covers the polygon check and the
  // flags.
  run.lap(stages.detour);

  NavMeshStats stats;
  stats.stages = stages;
  stats.polygons = pmesh.npolys;
  stats.vertices = pmesh.nverts;
  stats.gridWidth = cfg.width;
  stats.gridHeight = cfg.height;
  stats.bounds = bounds;
  // Runs from the entry of the function, so it also includes the input checks and fitting that no
  // stage counts.
  stats.buildMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  result.warnings.insert(result.warnings.end(), run.ctx.warnings.begin(), run.ctx.warnings.end());
  // The polygon arrays go away with `run` on return; the tile holds its own copy.
  result.mesh = std::make_shared<NavMesh>(nav.release(), s, stats);
  return result;
}

}  // namespace eng
