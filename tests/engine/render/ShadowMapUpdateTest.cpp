#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowMapUpdate.h"

namespace {

// The sun straight down over a 20 x 20 square about the origin, into a 200-texel map:
// world x and z in -10..10 cover texels 0..200 (10 texels a unit).
const eng::Mat4 kSun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 40.0f) *
                       glm::lookAt(eng::Vec3(0, 20, 0), eng::Vec3(0, 0, 0), eng::Vec3(0, 0, -1));
constexpr int kSize = 200;

eng::DrawItem box(eng::Vec3 at, bool casts = true) {
  return {glm::translate(eng::Mat4(1.0f), at), eng::Vec4(1.0f), eng::UnitMesh::Cube, casts};
}

bool whole(const eng::MapRegion& r) { return r.x == 0 && r.y == 0 && r.width == kSize && r.height == kSize; }

TEST(ShadowMapUpdate, DrawsOnlyWhereACasterMovedWhileTheSunStays) {
  eng::ShadowMapUpdate update;
  std::vector<eng::DrawItem> items = {box({0, 0, 0}), box({5, 0, 5}), box({-5, 0, 0}, false)};
  EXPECT_TRUE(whole(update.next(items, kSun, kSize)));
  EXPECT_TRUE(update.next(items, kSun, kSize).empty());

  // A box a unit wide from x 4.5..5.5 to 6.5..7.5: texels 145..175 along x, and 10 more or so.
  items[1] = box({7, 0, 5});
  const eng::MapRegion moved = update.next(items, kSun, kSize);
  EXPECT_FALSE(moved.empty());
  EXPECT_FALSE(whole(moved));
  EXPECT_LE(moved.x, 145);
  EXPECT_GE(moved.x + moved.width, 175);
  EXPECT_LE(moved.width, 36);
  EXPECT_LE(moved.height, 16);
  // Only the casters that can write there are drawn again.
  EXPECT_TRUE(eng::casterReaches(kSun, items[1].model, moved, kSize));
  EXPECT_TRUE(eng::casterReaches(kSun, box({6, 0, 5.5f}).model, moved, kSize));
  EXPECT_FALSE(eng::casterReaches(kSun, items[0].model, moved, kSize));

  // What casts no shadow, and a caster moving wholly outside the map, change nothing in it.
  items[2] = box({-6, 0, 0}, false);
  EXPECT_TRUE(update.next(items, kSun, kSize).empty());
  items.push_back(box({30, 0, 30}));
  update.next(items, kSun, kSize);
  items[3] = box({31, 0, 30});
  EXPECT_TRUE(update.next(items, kSun, kSize).empty());
}

TEST(ShadowMapUpdate, DrawsEverythingWhenTheSunTheMapOrTheListChanges) {
  const std::vector<eng::DrawItem> items = {box({0, 0, 0}), box({5, 0, 5})};
  struct Case {
    const char* what;
    std::vector<eng::DrawItem> items;
    eng::Mat4 sun;
    int size;
    bool forget;
  };
  const eng::Mat4 movedSun = glm::translate(kSun, eng::Vec3(0.1f, 0, 0));
  const std::vector<Case> cases = {
      {"the sun's view moved", items, movedSun, kSize, false},
      {"the map was resized", items, kSun, 100, false},
      {"an item came", {box({0, 0, 0}), box({5, 0, 5}), box({1, 0, 1})}, kSun, kSize, false},
      {"the map was lost", items, kSun, kSize, true},
  };
  for (const Case& c : cases) {
    eng::ShadowMapUpdate update;
    update.next(items, kSun, kSize);
    if (c.forget) update.forget();
    const eng::MapRegion r = update.next(c.items, c.sun, c.size);
    EXPECT_TRUE(r.x == 0 && r.y == 0 && r.width == c.size && r.height == c.size) << c.what;
  }
}

}  // namespace
