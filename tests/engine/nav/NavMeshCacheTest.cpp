/*
 * Fills a cache that holds two meshes and checks which entry drops out: looking one up counts as
 * use, so the next store removes the other.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/nav/NavMeshCache.h"

namespace {

TEST(NavMeshCache, KeepsTheMostRecentlyUsedMeshes) {
  const eng::NavBuildResult built = eng::buildNavMesh(nav_test::floor20(), eng::NavBuildSettings{});
  ASSERT_TRUE(built);
  eng::NavMeshCache cache(2);
  // a and c name the same level but differ in hash, which makes them separate entries.
  const eng::NavMeshKey a{"a.json", 1}, b{"b.json", 1}, c{"a.json", 2};
  cache.store(a, built.mesh);
  cache.store(b, built.mesh);
  EXPECT_EQ(cache.find(a), built.mesh);  // a is now the most recent
  cache.store(c, built.mesh);            // b goes
  EXPECT_EQ(cache.find(b), nullptr);
  EXPECT_EQ(cache.find(a), built.mesh);
  EXPECT_EQ(cache.find(c), built.mesh);
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
