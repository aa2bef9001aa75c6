/*
 * Loads a small level from JSON text and checks that its agents, navigation settings and mesh come
 * out as written. Level owns the engine and supplies the floor through a geometry source, counting
 * how often it is asked; load parses the text and makes the scene current, and by then a level
 * with agents has its mesh, newly built or from the cache. The tests then tick the engine or load
 * again and compare meshes.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/LevelLoader.h"

using eng::NavAgent;
using eng::Vec3;
using nav_test::flatDistance;
using nav_test::pos;

namespace {

// The leader sets its fields in the object itself and the soldier takes them from a template, so
// both routes into a NavAgent are covered.
constexpr const char* kLevel = R"({
  "name": "Yard",
  "settings": { "navigation": { "agentRadius": 0.5, "cellSize": 0.25 } },
  "templates": {
    "Soldier": { "name": "Soldier", "components": [ { "type": "NavAgent", "speed": 5, "radius": 0.5 } ] }
  },
  "objects": [
    { "name": "Leader", "position": [-6, 0, -3],
      "components": [ { "type": "NavAgent", "speed": 5, "acceleration": 20, "angularSpeed": 90,
                        "stoppingDistance": 1.5, "radius": 0.5, "height": 2, "avoidOthers": false,
                        "faceMotion": false } ] },
    { "template": "Soldier", "name": "Soldier1", "position": [-6, 0, 3] }
  ]
})";

struct Level {
  eng::Engine engine;
  int gathered = 0;
  Level() {
    eng::Navigation& nav = eng::installNavigation(engine);
    // The level's walkable geometry, as the static colliders would give it.
    nav.addGeometrySource([this](const eng::Scene&, eng::NavGeometry& out) {
      // The source captures this, so a Level must stay where it was constructed for as long as its
      // engine runs.
      ++gathered;
      out.append(nav_test::floor20());
    });
  }
  eng::Scene& load(const std::string& text = kLevel) {
    eng::LoadResult r = eng::LevelLoader(engine).loadText(text, "yard.json");
    EXPECT_TRUE(r) << r.error.message();
    // Taken before the move: the pointer in r is empty afterwards, while the scene itself stays at
    // the same address.
    eng::Scene& s = *r.scene;
    engine.setScene(std::move(r.scene));
    return s;
  }
  NavAgent& agent(eng::Scene& s, const char* path) { return *s.findByPath(path)->component<NavAgent>(); }
};

TEST(NavLevel, AgentsComeFromLevelDataAndWalkOnTheLevelsMesh) {
  Level l;
  eng::Scene& s = l.load();
  NavAgent& leader = l.agent(s, "/Leader");
  EXPECT_FLOAT_EQ(leader.speed, 5.0f);
  EXPECT_FLOAT_EQ(leader.acceleration, 20.0f);
  EXPECT_FLOAT_EQ(leader.angularSpeed, 90.0f);
  EXPECT_FLOAT_EQ(leader.stoppingDistance, 1.5f);
  EXPECT_FLOAT_EQ(leader.radius, 0.5f);
  EXPECT_FLOAT_EQ(leader.height, 2.0f);
  EXPECT_FALSE(leader.avoidOthers);
  EXPECT_FALSE(leader.faceMotion);
  NavAgent& soldier = l.agent(s, "/Soldier1");
  EXPECT_FLOAT_EQ(soldier.speed, 5.0f);

  // Built at scene start, with the level's settings.
  const eng::NavMesh* mesh = s.module<eng::NavWorld>().mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FLOAT_EQ(mesh->settings().agentRadius, 0.5f);
  EXPECT_FLOAT_EQ(mesh->settings().cellSize, 0.25f);
  EXPECT_TRUE(leader.onMesh());
  EXPECT_TRUE(soldier.onMesh());

  l.engine.tick(0.02f);
  leader.setDestination({6, 0, -3});
  soldier.setDestination({6, 0, 3});
  // 4 seconds at speed 5 would cover 20 units; the soldier needs 12 and the leader, stopping 1.5
  // short, 10.5, so both have time to arrive.
  for (int i = 0; i < 200; ++i) l.engine.tick(0.02f);
  EXPECT_NEAR(flatDistance(pos(leader), {6, 0, -3}), 1.5f, 0.1f);
  EXPECT_LT(flatDistance(pos(soldier), {6, 0, 3}), 0.1f);
  EXPECT_EQ(leader.transform().forward(), eng::kForward);  // faceMotion off
  EXPECT_FALSE(l.engine.log().contains(eng::LogLevel::Warning, "navigation"));
}

TEST(NavLevel, ReloadingALevelReusesItsMesh) {
  Level l;
  const eng::NavMesh* first = l.load().module<eng::NavWorld>().mesh();
  const eng::NavMesh* again = l.load().module<eng::NavWorld>().mesh();
  EXPECT_EQ(first, again);
  EXPECT_EQ(l.engine.service<eng::Navigation>()->cache().size(), 1u);
  EXPECT_EQ(l.gathered, 2);  // the geometry is gathered each time, to key the cache
  std::string changed = kLevel;
  // 16 is the length of the text being replaced, spacing included; if kLevel is respaced, find
  // fails and replace throws.
  changed.replace(changed.find("\"cellSize\": 0.25"), 16, "\"cellSize\": 0.30");
  const eng::NavMesh* other = l.load(changed).module<eng::NavWorld>().mesh();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, again);
  EXPECT_FLOAT_EQ(other->settings().cellSize, 0.3f);
}

TEST(NavLevel, ASceneWithoutAgentsBuildsNothing) {
  Level l;
  eng::Scene& s = l.load(R"({ "objects": [ { "name": "Ground" } ] })");
  l.engine.tick(0.02f);
  EXPECT_EQ(s.module<eng::NavWorld>().mesh(), nullptr);
  // The source is not even asked for geometry when no object carries an agent.
  EXPECT_EQ(l.gathered, 0);
}

TEST(NavLevel, ACopiedAgentStartsFreshAndJoinsTheCrowd) {
  Level l;
  eng::Scene& s = l.load();
  l.engine.tick(0.02f);
  NavAgent& original = l.agent(s, "/Soldier1");
  original.setDestination({6, 0, 3});
  eng::GameObject& copy = s.instantiate(original.gameObject(), Vec3{-6, 0, -6}, eng::Quat{1, 0, 0, 0});
  NavAgent& a = *copy.component<NavAgent>();
  EXPECT_FLOAT_EQ(a.speed, 5.0f);
  // No tick since instantiate: the copy joins the mesh on creation, with the speed of the original
  // but not the destination it was given above.
  EXPECT_TRUE(a.onMesh());
  EXPECT_FALSE(a.hasPath());
  EXPECT_LT(flatDistance(pos(a), {-6, 0, -6}), 0.05f);
}

}  // namespace
