// Navigation costs: building a level's mesh, and a crowd of soldiers walking it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Navigation.h"

namespace {

// A square yard `side` units across: a floor, a wall of houses every 12 units with gaps to
// walk through, crates between them, and a raised terrace with a ramp.
eng::NavGeometry yard(float side) {
  eng::NavGeometry g;
  const float h = side * 0.5f;
  g.addQuad({-h, -h}, {h, h}, 0.0f);
  int n = 0;
  for (float x = -h + 6.0f; x < h - 6.0f; x += 12.0f)
    for (float z = -h + 6.0f; z < h - 6.0f; z += 12.0f, ++n) {
      g.addBox({x, 1.5f, z}, {3.0f, 1.5f, 2.0f}, eng::angleAxis(float(n % 4) * 22.5f, eng::kUp));  // a house
      g.addBox({x + 6.0f, 0.4f, z + 5.0f}, {0.5f, 0.4f, 0.5f});                                    // a crate
    }
  g.addBox({0.0f, 0.5f, h - 8.0f}, {8.0f, 0.5f, 4.0f});                                         // terrace
  g.addBox({0.0f, 0.25f, h - 13.5f}, {2.0f, 0.05f, 2.0f}, eng::angleAxis(14.0f, eng::kRight));  // ramp
  return g;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const eng::NavGeometry g = yard(static_cast<float>(state.range(0)));
  int polygons = 0;
  for (auto _ : state) {
    const eng::NavBuildResult r = eng::buildNavMesh(g, eng::NavBuildSettings{});
    if (!r) state.SkipWithError(r.error.c_str());
    polygons = r ? r.mesh->stats().polygons : 0;
    benchmark::DoNotOptimize(r.mesh.get());
  }
  state.counters["triangles"] = g.triangleCount();
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

struct Crowd {
  eng::Engine engine;
  std::vector<eng::NavAgent*> agents;
  float t = 0.0f;

  explicit Crowd(int count) {
    eng::installNavigation(engine);
    auto scene = engine.makeScene("yard");
    scene->module<eng::NavWorld>().setGeometry(yard(100.0f));
    for (int i = 0; i < count; ++i) {
      eng::GameObject& go = scene->create("Soldier" + std::to_string(i));
      go.transform().setPosition({-40.0f + 8.0f * float(i % 10), 0.0f, -40.0f + 8.0f * float(i / 10)});
      agents.push_back(&go.addComponent<eng::NavAgent>());
    }
    engine.setScene(std::move(scene));
    engine.tick(0.02f);
  }
  // Where the player is at time t: walking a wide circle through the yard.
  eng::Vec3 player() const { return {30.0f * std::cos(t * 0.15f), 0.0f, 30.0f * std::sin(t * 0.15f)}; }
};

// Every soldier chases the walking player: destination re-sent every step, then one step.
void BM_CrowdChaseStep(benchmark::State& state) {
  Crowd c(static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) {  // under way before timing
    for (eng::NavAgent* a : c.agents) a->setDestination(c.player());
    c.engine.tick(0.02f);
    c.t += 0.02f;
  }
  for (auto _ : state) {
    const eng::Vec3 p = c.player();
    for (eng::NavAgent* a : c.agents) a->setDestination(p);
    c.engine.tick(0.02f);
    c.t += 0.02f;
  }
  state.counters["agents"] = static_cast<double>(c.agents.size());
}
BENCHMARK(BM_CrowdChaseStep)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Every soldier walks to its own fixed point across the yard: path following alone.
void BM_CrowdWalkStep(benchmark::State& state) {
  Crowd c(static_cast<int>(state.range(0)));
  for (std::size_t i = 0; i < c.agents.size(); ++i) {
    const eng::Vec3 p = c.agents[i]->transform().position();
    c.agents[i]->setDestination({-p.x, 0.0f, -p.z});
  }
  for (auto _ : state) c.engine.tick(0.02f);
  state.counters["agents"] = static_cast<double>(c.agents.size());
}
BENCHMARK(BM_CrowdWalkStep)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
