// Geometry -> Recast heightfield -> regions -> polygon mesh -> Detour tile.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/nav/NavMesh.h"

namespace eng {

NavMesh::NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings, const NavMeshStats& stats)
    : mesh_(mesh), settings_(settings), stats_(stats) {}

// Also frees the tile's data, which the mesh owns through DT_TILE_FREE_DATA.
NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

namespace {

// Keeps Recast's error and warning lines; its timers are not used.
class BuildContext : public rcContext {
 public:
  // The `true` turns logging on; without it Recast would not pass its messages to doLog.
  BuildContext() : rcContext(true) {}
  std::string error;
  std::vector<std::string> warnings;

 protected:
  // Keeps the first error, the one nearest the cause, and at most eight warnings, so that a
  // message repeated for many contours cannot flood the result.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<std::size_t>(len));
    if (category == RC_LOG_WARNING && warnings.size() < 8) warnings.emplace_back(msg, static_cast<std::size_t>(len));
  }
};

// Recast allocates these objects with its own allocator, so each of the deleters below hands its
// object back to the matching Recast or Detour function instead of `delete`.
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
// Covers the short time between allocating the Detour mesh and handing it to a NavMesh, which then
// frees it itself.
struct FreeNavMesh {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

// Spans store their heights in 13 bits; a taller level is built with taller cells.
constexpr double kMaxLayers = 4000.0;

// Detour's query filter passes a polygon only if it shares a flag bit with the filter, so a
// polygon with no flags can never be walked on.
constexpr unsigned short kWalkableFlag = 1;

// Prints a short form for messages: the float 0.3 comes out as "0.3", not "0.300000".
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Returns an empty string for sound geometry. Recast indexes the vertices without checking, so an
// index outside the list has to be caught here, before anything is rasterised.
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

}  // namespace

// Each stage consumes the output of the one before, so their order is fixed. A failing stage
// returns at once with `error` set and no mesh, and the smart pointers release what was built so
// far.
NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& requested) {
  const auto started = std::chrono::steady_clock::now();
  NavBuildResult result;
  if (std::string bad = checkGeometry(geometry); !bad.empty()) {
    result.error = std::move(bad);
    return result;
  }
  NavBuildSettings s = requested;
  const NavBounds bounds = geometry.bounds();
  const Vec3 size = bounds.max - bounds.min;
  // Computed in double, so a huge level cannot overflow the count before it is compared with the
  // limit.
  const double columns = (double(size.x) / s.cellSize + 1.0) * (double(size.z) / s.cellSize + 1.0);
  if (columns > s.maxCells) {
    const double area = (double(size.x) + 1.0) * (double(size.z) + 1.0);
    // Picks the cell size at which the area fills the limit, plus 5 percent. A 200 x 200 level
    // with a limit of 1,000,000 gives sqrt(201 * 201 / 1000000) * 1.05, about 0.211, and so
    // roughly 900,000 columns. The 1.0 added to both sides keeps a strip without width from giving
    // a cell size of zero.
    const float coarser = static_cast<float>(std::sqrt(area / s.maxCells) * 1.05);
    result.warnings.push_back("navigation: the level is too large for cells of " + number(s.cellSize) +
                              "; building with cells of " + number(coarser));
    s.cellSize = coarser;
  }
  // The agent's height counts because the grid's top is raised by it below. A total of 2000 in
  // cells of 0.2 would need 10000 layers; the new height of 0.525 needs about 3810.
  if ((size.y + s.agentHeight) / s.cellHeight > kMaxLayers) {
    const float coarser = static_cast<float>((size.y + s.agentHeight) / kMaxLayers) * 1.05f;
    result.warnings.push_back("navigation: the level is too tall for cells of height " + number(s.cellHeight) +
                              "; building with " + number(coarser));
    s.cellHeight = coarser;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Rounding goes against the agent: height and radius up, climb down, so the mesh never promises
  // room or a step it cannot manage. With cells 0.2 high and 0.3 wide, height 1.7 becomes 9 cells,
  // climb 0.5 becomes 2 and radius 0.4 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Region sizes are side lengths, while Recast wants areas in cells: a size of 2 with cells of
  // 0.5 is 4 * 4 = 16 cells.
  cfg.minRegionArea = static_cast<int>(rcSqr(s.regionMinSize / cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(rcSqr(s.regionMergeSize / cfg.cs));
  // Detour's polygons have room for this many corners and it refuses a mesh made with more.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Sampling heights more finely than the cells gains nothing, so a distance that small becomes 0,
  // which turns sampling off.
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
  // Has to follow the margins above, as width and height come from the enlarged box.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  NavBuildStages stages;
  auto lapStart = std::chrono::steady_clock::now();
  // Stores the time since the previous lap and restarts the clock, so a call belongs after the
  // work it measures.
  auto lap = [&lapStart](double& stage) {
    const auto now = std::chrono::steady_clock::now();
    stage = std::chrono::duration<double, std::milli>(now - lapStart).count();
    lapStart = now;
  };
  // Joins the stage's name with Recast's first error, if there was one. The warnings are added
  // here because a failed build does not reach the copy at the end.
  auto fail = [&](const char* stage) {
    result.error = std::string("navigation: ") + stage + " failed" + (ctx.error.empty() ? "" : ": " + ctx.error);
    result.warnings.insert(result.warnings.end(), ctx.warnings.begin(), ctx.warnings.end());
    return result;
  };

  // Voxelise. Walkability is judged by slope on either side (see NavGeometry.h).
  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("allocating the heightfield");
  const int triangles = geometry.triangleCount();
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangles), RC_NULL_AREA);
  // The cosine of the steepest slope allowed: 45 degrees gives about 0.707. A 30 degree ramp
  // (0.866) passes and a 60 degree one (0.5) does not.
  const float minUp = std::cos(s.agentSlope * kDegToRad);
  const float* v = geometry.vertices.data();
  const int* tri = geometry.indices.data();
  for (int t = 0; t < triangles; ++t) {
    const float* a = v + 3 * tri[3 * t];
    const float* b = v + 3 * tri[3 * t + 1];
    const float* c = v + 3 * tri[3 * t + 2];
    const Vec3 n = glm::cross(Vec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vec3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
    const float len = glm::length(n);
    // |n.y| / len is the cosine of the triangle's slope. The length test keeps triangles without
    // area from dividing by zero. Triangles that fail keep RC_NULL_AREA but are still rasterised,
    // so walls and steep slopes block the way.
    if (len > 1e-12f && std::abs(n.y) / len >= minUp) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
  }
  // The climb serves as a merge threshold: where two spans join with tops that close together, the
  // walkable one decides the area.
  if (!rcRasterizeTriangles(&ctx, v, geometry.vertexCount(), tri, areas.data(), triangles, *solid, cfg.walkableClimb))
    return fail("rasterising the geometry");
  lap(stages.rasterise);
  // This filter makes low obstacles walkable again, so it has to run before the other two; run
  // later, it could undo what they ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  lap(stages.filter);

  // Regions (watershed: the best-shaped polygons for open ground).
  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting the heightfield");
  // The later stages read only the compact form, so the large solid heightfield is freed early.
  solid.reset();
  lap(stages.compact);
  // Moves the walkable border inwards by the radius, so that pathfinding can treat an agent as a
  // point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius");
  lap(stages.erode);
  // The watershed below floods outwards from these distances, so the field must exist first.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
  lap(stages.distanceField);
  // The border size is 0 because a single tile has no neighbours to join.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building regions");
  lap(stages.regions);

  // Polygons and their height detail.
  std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("tracing contours");
  lap(stages.contours);
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
  lap(stages.polygons);
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("building the height detail");
  lap(stages.detail);
  // Freed only now, since the height detail above still sampled the compact heightfield.
  chf.reset();
  contours.reset();
  // Recast treats an empty result as a success, so it is caught here, with a message that names
  // the agent's limits.
  if (pmesh->npolys == 0) {
    result.error = "navigation: nothing in the geometry is walkable for an agent of radius " + number(s.agentRadius) +
                   ", height " + number(s.agentHeight) + " and slope " + number(s.agentSlope);
    return result;
  }
  // Polygons store vertex indices in 16 bits, with 0xffff reserved. Testing here gives a clearer
  // message than Detour's plain refusal.
  if (pmesh->nverts >= 0xffff) {
    result.error = "navigation: the mesh has too many vertices (" + std::to_string(pmesh->nverts) +
                   ") for one tile; use larger cells";
    return result;
  }
  // Recast leaves the flags to the caller.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // Detour tile.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in `cfg`.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  // The polygon vertices are grid coordinates, which Detour turns into world positions with this
  // corner and the cell sizes: grid x 10 with cells of 0.3 and a corner at -5.3 is -2.3.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets Detour find the polygons near a point without testing them all.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    result.error = "navigation: Detour refused the polygon mesh";
    return result;
  }
  std::unique_ptr<dtNavMesh, FreeNavMesh> nav(dtAllocNavMesh());
  if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // init takes the data only when it succeeds
    result.error = "navigation: Detour could not load the tile";
    return result;
  }

  lap(stages.detour);
  NavMeshStats stats;
  stats.stages = stages;
  stats.polygons = pmesh->npolys;
  stats.vertices = pmesh->nverts;
  stats.gridWidth = cfg.width;
  stats.gridHeight = cfg.height;
  // The geometry's own box, without the margin and headroom added for the grid.
  stats.bounds = bounds;
  stats.buildMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  result.warnings.insert(result.warnings.end(), ctx.warnings.begin(), ctx.warnings.end());
  // Hands over `s`, not `requested`, so that the mesh reports the cell sizes it was really built
  // with.
  result.mesh = std::make_shared<NavMesh>(nav.release(), s, stats);
  return result;
}

}  // namespace eng
