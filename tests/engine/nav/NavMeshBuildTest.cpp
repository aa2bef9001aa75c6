/*
 * Builds meshes straight from geometry, without an engine or scene, and checks them mainly through
 * NavQuery. Good geometry has to give a mesh that lies on the floor, stops short of edges and
 * walls and yields paths; bad geometry has to give a failed result with an error text naming the
 * reason. Too fine a grid is the case between: a mesh with a warning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"
#include "engine/nav/NavQuery.h"

using eng::NavBuildSettings;
using eng::NavGeometry;
using eng::Vec3;
using nav_test::floor20;
using nav_test::floorWithWall;
using nav_test::twoIslands;

namespace {

TEST(NavMeshBuild, FloorGivesAMeshWhosePointsLieOnIt) {
  const eng::NavBuildResult r = eng::buildNavMesh(floor20(), NavBuildSettings{});
  ASSERT_TRUE(r) << r.error;
  EXPECT_GT(r.mesh->stats().polygons, 0);
  EXPECT_GE(r.mesh->stats().buildMilliseconds, 0.0);
  eng::NavQuery q(*r.mesh);
  // The probe hangs 0.5 above the floor; x and z must come back almost unchanged, while y may be
  // off by the coarser height of the mesh.
  const eng::NavPoint p = q.nearest({3.0f, 0.5f, -2.0f}, {1.0f, 2.0f, 1.0f});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p.position.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.position.z, -2.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, 0.0f, 0.15f);
  // The border is kept an agent radius in from the floor's edge.
  const eng::NavPoint edge = q.nearestAnywhere({30.0f, 0.0f, 0.0f});
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge.position.x, 10.0f - nav_test::kEdgeInset, 0.05f);
}

TEST(NavMeshBuild, WindingDoesNotMatter) {
  // By the right-hand rule the normals of the first pair point down and those of the second up,
  // over the same 10 x 10 square; both must count as floor.
  NavGeometry down;
  down.addTriangle({-5, 0, -5}, {5, 0, -5}, {5, 0, 5});
  down.addTriangle({-5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
  NavGeometry up;
  up.addTriangle({-5, 0, -5}, {5, 0, 5}, {5, 0, -5});
  up.addTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5});
  for (const NavGeometry& g : {down, up}) {
    const eng::NavBuildResult r = eng::buildNavMesh(g, NavBuildSettings{});
    EXPECT_TRUE(r) << r.error;
  }
}

TEST(NavMeshBuild, PathGoesAroundAWall) {
  const eng::NavBuildResult r = eng::buildNavMesh(floorWithWall(), NavBuildSettings{});
  ASSERT_TRUE(r) << r.error;
  eng::NavQuery q(*r.mesh);
  const eng::NavPath path = q.path({0, 0, -5}, {0, 0, 5});
  ASSERT_TRUE(path.complete);
  // Start, at least one corner and the end; two points would mean a straight line through the
  // wall.
  ASSERT_GE(path.points.size(), 3u);
  // Around an end of the wall: at least sqrt(6.4² + 5²) each way.
  EXPECT_GT(path.length(), 2.0f * std::sqrt(6.4f * 6.4f + 25.0f) - 0.2f);
  EXPECT_NEAR(glm::distance(path.points.back(), Vec3(0, 0, 5)), 0.0f, 0.15f);
  // Looks at the corners alone, not at the stretches between them.
  for (const Vec3& p : path.points) EXPECT_FALSE(std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f) << p.x << "," << p.z;
}

TEST(NavMeshBuild, PathToAnotherIslandEndsAtTheNearestReachablePoint) {
  const eng::NavBuildResult r = eng::buildNavMesh(twoIslands(), NavBuildSettings{});
  ASSERT_TRUE(r) << r.error;
  eng::NavQuery q(*r.mesh);
  const eng::NavPath path = q.path({-6, 0, 0}, {6, 0, 1});
  EXPECT_FALSE(path.complete);
  ASSERT_FALSE(path.points.empty());
  EXPECT_NEAR(path.points.back().x, -2.0f - nav_test::kEdgeInset, 0.05f);
  EXPECT_NEAR(path.points.back().z, 1.0f, 0.25f);
}

TEST(NavMeshBuild, BadGeometryIsRefusedWithAReason) {
  struct Case {
    const char* name;
    NavGeometry geometry;
    const char* reason;
  };
  // The next three each spoil one thing in a good floor: an index past its vertices, one
  // coordinate, and an index list whose length no longer divides by three.
  NavGeometry badIndex = floor20();
  badIndex.indices[4] = 99;
  NavGeometry notANumber = floor20();
  notANumber.vertices[1] = NAN;
  NavGeometry ragged = floor20();
  ragged.indices.pop_back();
  NavGeometry wallOnly;
  // Upright in the plane z = 0, so it covers no ground when seen from above.
  wallOnly.addTriangle({0, 0, 0}, {5, 0, 0}, {0, 5, 0});
  NavGeometry tiny;  // a floor smaller than the agent
  tiny.addQuad({0, 0}, {0.5f, 0.5f}, 0.0f);
  const Case cases[] = {
      {"empty", NavGeometry{}, "no triangles"},
      {"bad index", badIndex, "outside"},
      {"not a number", notANumber, "not a finite number"},
      {"ragged", ragged, "not a list of triangles"},
      {"nothing walkable", wallOnly, "nothing in the geometry is walkable"},
      {"too small", tiny, "nothing in the geometry is walkable"},
  };
  for (const Case& c : cases) {
    const eng::NavBuildResult r = eng::buildNavMesh(c.geometry, NavBuildSettings{});
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(NavMeshBuild, AnOversizedGridIsCoarsenedWithAWarning) {
  NavBuildSettings fine;
  fine.cellSize = 0.01f;  // 6000 x 6000 cells over this floor
  // Caps the grid at 40,000 cells against the 36 million asked for, so over 60 units a cell has to
  // grow to about 0.3.
  fine.maxCells = 200.0 * 200.0;
  NavGeometry g;
  g.addQuad({-30, -30}, {30, 30}, 0.0f);
  const eng::NavBuildResult r = eng::buildNavMesh(g, fine);
  ASSERT_TRUE(r) << r.error;
  EXPECT_GT(r.mesh->settings().cellSize, fine.cellSize);
  EXPECT_LE(double(r.mesh->stats().gridWidth) * r.mesh->stats().gridHeight, fine.maxCells);
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_NE(r.warnings.front().find("too large"), std::string::npos);
}

}  // namespace
