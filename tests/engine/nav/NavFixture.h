#pragma once
// A scene with navigation on hand-made geometry, stepped one physics step per tick.
#include <memory>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Navigation.h"

namespace nav_test {

// How far in from a floor's edge its mesh ends: the agent radius and the cell on the edge.
inline const float kEdgeInset = eng::NavBuildSettings{}.agentRadius + eng::NavBuildSettings{}.cellSize;

// A 20 x 20 floor at height 0 centred on the origin.
inline eng::NavGeometry floor20() {
  eng::NavGeometry g;
  g.addQuad({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
  return g;
}

// The floor with a wall across its middle: x in [-6, 6], z in [-0.5, 0.5], 2 high.
inline eng::NavGeometry floorWithWall() {
  eng::NavGeometry g = floor20();
  g.addBox({0.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.5f});
  return g;
}

// Two 8 x 8 floors with a 4-unit gap between them along x: [-10, -2] and [2, 10].
inline eng::NavGeometry twoIslands() {
  eng::NavGeometry g;
  g.addQuad({-10.0f, -4.0f}, {-2.0f, 4.0f}, 0.0f);
  g.addQuad({2.0f, -4.0f}, {10.0f, 4.0f}, 0.0f);
  return g;
}

struct NavScene {
  static constexpr float kStep = 0.02f;

  eng::Engine engine;
  std::unique_ptr<eng::Scene> pending;
  eng::Scene* scene = nullptr;

  explicit NavScene(eng::NavGeometry geometry, const eng::NavSettings* settings = nullptr) {
    eng::installNavigation(engine);
    pending = engine.makeScene("nav");
    scene = pending.get();
    world().setGeometry(std::move(geometry));
    if (settings) world().setSettings(*settings);
  }

  eng::NavWorld& world() { return scene->module<eng::NavWorld>(); }

  eng::NavAgent& agent(const std::string& name, eng::Vec3 at) {
    eng::GameObject& go = scene->create(name);
    go.transform().setPosition(at);
    return go.addComponent<eng::NavAgent>();
  }

  void start() {
    if (pending) engine.setScene(std::move(pending));
  }
  void steps(int n) {
    start();
    for (int i = 0; i < n; ++i) engine.tick(kStep);
  }
  // Steps until `done` holds or `max` steps have run; the steps taken.
  template <class Done> int stepUntil(Done done, int max) {
    start();
    int i = 0;
    for (; i < max && !done(); ++i) engine.tick(kStep);
    return i;
  }
  int warnings(std::string_view part) {
    int n = 0;
    for (const auto& e : engine.log().entries())
      if (e.level == eng::LogLevel::Warning && e.text.find(part) != std::string::npos) ++n;
    return n;
  }
};

inline eng::Vec3 pos(const eng::NavAgent& a) { return a.transform().position(); }

inline float flatDistance(eng::Vec3 a, eng::Vec3 b) { return glm::length(eng::Vec2{a.x - b.x, a.z - b.z}); }

}  // namespace nav_test
