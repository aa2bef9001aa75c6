#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ShadowReach.h"

namespace {

// A sun straight overhead over a 20 x 20 map centred on the origin: map x = world x, map y =
// world z, depth growing downwards from 10 units up.
eng::Mat4 overheadMap() {
  eng::Mat4 m(0.0f);
  m[0][0] = 1.0f / 20.0f;   // x from world x
  m[2][1] = 1.0f / 20.0f;   // y from world z
  m[1][2] = -1.0f / 20.0f;  // depth from world y
  m[3] = eng::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  return m;
}

eng::MapBox boxAt(eng::Vec3 centre, eng::Vec3 size) {
  return eng::mapBoxOfPart(overheadMap(), glm::scale(glm::translate(eng::Mat4(1.0f), centre), size));
}

constexpr float kReach = 2.5f / 2048.0f;

TEST(ShadowReach, SaysWhichReceiversACasterMayDarken) {
  struct Case {
    const char* what;
    eng::Vec3 receiver;
    bool mayShadow;
  };
  // One caster: a 1-unit cube whose bottom is 2 units up at the origin.
  const Case cases[] = {
      {"under it", {0.0f, 0.5f, 0.0f}, true},
      {"half under it", {0.9f, 0.5f, 0.0f}, true},
      {"beside it, just within the samples' reach", {1.0f + 0.03f, 0.5f, 0.0f}, true},
      {"beside it, a cell away", {1.0f + 0.5f, 0.5f, 0.0f}, false},
      {"above it", {0.0f, 4.5f, 0.0f}, false},
      {"off the map", {12.0f, 0.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    eng::ShadowReach reach;
    reach.reset(kReach);
    reach.addCaster(boxAt({0.0f, 2.5f, 0.0f}, eng::Vec3(1.0f)));
    EXPECT_EQ(reach.mayShadow(boxAt(c.receiver, eng::Vec3(1.0f))), c.mayShadow) << c.what;
  }
}

TEST(ShadowReach, ACasterShadowsItself) {
  eng::ShadowReach reach;
  reach.reset(kReach);
  const eng::MapBox ball = boxAt({3.0f, 1.0f, -2.0f}, eng::Vec3(2.0f));
  reach.addCaster(ball);
  EXPECT_TRUE(reach.mayShadow(ball));
}

TEST(ShadowReach, KeepsOnlyCastersThatFallOnAReceiverAndBoundsWhatIsSampled) {
  eng::ShadowReach reach;
  reach.reset(kReach);
  EXPECT_TRUE(reach.sampled().empty());
  const eng::MapBox receiver = boxAt({0.0f, 0.5f, 0.0f}, eng::Vec3(1.0f));
  reach.addReceiver(receiver);
  EXPECT_TRUE(reach.fallsOnReceiver(boxAt({0.0f, 3.0f, 0.0f}, eng::Vec3(1.0f))));
  EXPECT_FALSE(reach.fallsOnReceiver(boxAt({6.0f, 3.0f, 0.0f}, eng::Vec3(1.0f))));   // over bare ground
  EXPECT_FALSE(reach.fallsOnReceiver(boxAt({0.0f, -3.0f, 0.0f}, eng::Vec3(1.0f))));  // below it
  const eng::MapBox& s = reach.sampled();
  EXPECT_LE(s.lo.x, receiver.lo.x - kReach + 1e-6f);
  EXPECT_GE(s.hi.y, receiver.hi.y + kReach - 1e-6f);
  EXPECT_LT(s.hi.x, receiver.hi.x + 2.0f * kReach);
}

TEST(ShadowReach, FindsThePartOfAPlaneAScreenRectangleShows) {
  eng::Camera cam;
  cam.fieldOfView = 60.0f;
  // The eye 2 units above a 40 x 40 ground, looking along +Z (level, so the horizon halves
  // the screen).
  const eng::Mat4 clip = cam.projection(1.0f) * eng::viewMatrix({0.0f, 2.0f, 0.0f}, eng::Quat(1, 0, 0, 0));
  const eng::Mat4 ground = glm::scale(eng::Mat4(1.0f), eng::Vec3(40.0f, 1.0f, 40.0f));
  const eng::ViewPolygon seen = eng::planeInView(ground, clip, overheadMap());
  const eng::ViewPolygon bottom = eng::cutToBand(eng::cutToBand(seen, 0, -1.0f, 1.0f), 1, -1.0f, -0.5f);
  ASSERT_GE(bottom.count, 3u);
  for (std::size_t i = 0; i < bottom.count; ++i) {
    EXPECT_NEAR(bottom.map[i].z, 0.5f, 1e-4f);  // on the ground
    EXPECT_GT(bottom.map[i].y, 0.5f);           // in front of the eye
    EXPECT_LE(bottom.clip[i].y / bottom.clip[i].w, -0.5f + 1e-5f);
  }
  // Its far edge, 20 units ahead, lies a tenth of the eye's height-to-distance below the
  // horizon: at -0.1 / tan(30 degrees) on screen.
  EXPECT_FALSE(eng::cutToBand(seen, 1, -0.2f, 0.1f).empty());
  EXPECT_TRUE(eng::cutToBand(seen, 1, -0.16f, 1.0f).empty());
}

}  // namespace
