#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"
#include "engine/LevelLoader.h"
#include "engine/physics/PhysicsTypes.h"

namespace {

// The walkable geometry of a level is its fixed colliders: the ground and the wall. The trigger
// volume and the soldier's own capsule (carried by its body) are not obstacles. The soldier
// comes first: the mesh is built once the whole level is in place.
constexpr const char* kLevel = R"({
  "objects": [
    { "name": "Soldier", "position": [0, 0, -5],
      "components": [ { "type": "NavAgent", "speed": 4 },
                      { "type": "CapsuleCollider", "centre": [0, 1, 0], "radius": 0.4, "height": 1.8 },
                      { "type": "Body", "kinematic": true } ] },
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
    { "name": "Wall", "position": [0, 1, 0], "components": [ { "type": "BoxCollider", "size": [12, 2, 1] } ] },
    { "name": "Alarm", "position": [0, 1, -3],
      "components": [ { "type": "BoxCollider", "size": [4, 2, 2], "trigger": true } ] }
  ]
})";

TEST(NavColliderLevel, TheLevelsFixedCollidersAreItsWalkableGeometry) {
  eng::Engine engine;
  eng::registerPhysicsTypes(engine);
  eng::installNavigation(engine);
  eng::LoadResult r = eng::LevelLoader(engine).loadText(kLevel, "walled.json");
  ASSERT_TRUE(r) << r.error.message();
  eng::Scene& s = *r.scene;
  engine.setScene(std::move(r.scene));
  eng::NavWorld& world = s.module<eng::NavWorld>();
  ASSERT_NE(world.mesh(), nullptr) << world.buildError();
  EXPECT_LT(nav_test::flatDistance(world.project({0, 0, -3}).position, {0, 0, -3}), 0.05f);  // the trigger
  EXPECT_GT(nav_test::flatDistance(world.project({0, 0, 0}).position, {0, 0, 0}), 0.5f);     // the wall

  eng::NavAgent& soldier = *s.findByPath("/Soldier")->component<eng::NavAgent>();
  engine.tick(0.02f);
  ASSERT_TRUE(soldier.setDestination({0, 0, 5}));
  for (int i = 0; i < 400 && !soldier.reachedDestination(); ++i) {
    engine.tick(0.02f);
    const eng::Vec3 p = nav_test::pos(soldier);
    ASSERT_FALSE(std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f) << p.x << ", " << p.z;
  }
  EXPECT_LT(nav_test::flatDistance(nav_test::pos(soldier), {0, 0, 5}), 0.1f);
  EXPECT_FALSE(engine.log().contains(eng::LogLevel::Warning, "navigation"));
}

}  // namespace
