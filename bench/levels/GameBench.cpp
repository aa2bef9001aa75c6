// The game as a player runs it, headless: the full step of each level with the player walking
// and fighting, crowds of chasing soldiers from the real soldier template, and the cost of
// loading each (the navigation mesh built afresh every time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "bench/levels/GameWorld.h"
#include "engine/nav/NavMesh.h"

namespace {

using gamebench::GameWorld;

// Steps measured after the warm-up: 30 s of game time, or GAME_BENCH_SECONDS.
benchmark::IterationCount measuredSteps() {
  const char* s = std::getenv("GAME_BENCH_SECONDS");
  const double seconds = s ? std::atof(s) : 30.0;
  return std::max<benchmark::IterationCount>(1, static_cast<benchmark::IterationCount>(seconds / gamebench::kStep));
}

// What the run held: soldiers killed, and the blows the player took.
void countEvents(benchmark::State& state, GameWorld& world) {
  const eng::Log& log = world.engine.log();
  state.counters["kills"] = static_cast<double>(log.count(eng::LogLevel::Event, "kill"));
  state.counters["struck"] = static_cast<double>(log.count(eng::LogLevel::Event, "damage"));
}

void requireLoaded(benchmark::State& state, bool loaded) {
  if (!loaded) state.SkipWithError("the level did not load");
}

// One tick (one physics step and one frame) of a crowd chasing the player round his square,
// after a second in which they set off.
void CrowdChase(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  GameWorld world;
  requireLoaded(state, world.load(gamebench::crowdLevel(soldiers), gamebench::crowdLevelFile(soldiers)));
  world.run(1.0);
  for (auto _ : state) world.tick();
  state.counters["soldiers"] = soldiers;
  countEvents(state, world);
}
BENCHMARK(CrowdChase)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(measuredSteps());

// One tick of the same crowd standing idle (none of them chases) while the player walks.
void CrowdIdle(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  GameWorld world;
  requireLoaded(state, world.load(gamebench::crowdLevel(soldiers, false), gamebench::crowdLevelFile(soldiers)));
  world.run(1.0);
  for (auto _ : state) world.tick();
  state.counters["soldiers"] = soldiers;
}
BENCHMARK(CrowdIdle)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(measuredSteps());

// The first tick of a level of 1000 chasing soldiers, in which every component of the level is
// created: the soldiers listed after the level manager (0) or before it (1). What the creation
// of one soldier costs must not depend on where the level's one-of-a-kind objects stand.
void CrowdFirstStep(benchmark::State& state) {
  constexpr int kSoldiers = 1000;
  const bool soldiersFirst = state.range(0) != 0;
  const std::string text = gamebench::crowdLevel(kSoldiers, true, soldiersFirst);
  const std::string file = gamebench::crowdLevelFile(kSoldiers);
  GameWorld world;
  // The navigation mesh is built once, here, and read from memory by every measured load.
  requireLoaded(state, world.load(text, file));
  world.tick();
  // The scene a load replaces is freed in the next tick: an empty one goes between, so that the
  // measured tick frees next to nothing, as after a small level.
  const std::string empty = R"({"name": "Bos", "objects": []})";
  for (auto _ : state) {
    state.PauseTiming();
    requireLoaded(state, world.load(empty, gamebench::kLevels + "/bos.json"));
    world.tick();
    requireLoaded(state, world.load(text, file));
    state.ResumeTiming();
    world.tick();
  }
  state.counters["soldiers"] = kSoldiers;
  state.counters["soldiers_first"] = soldiersFirst ? 1 : 0;
}
BENCHMARK(CrowdFirstStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The stages of a navigation mesh build, as the load benchmarks' counters name them.
constexpr std::pair<const char*, double eng::NavBuildStages::*> kStages[] = {
    {"rasterise_ms", &eng::NavBuildStages::rasterise},    {"filter_ms", &eng::NavBuildStages::filter},
    {"compact_ms", &eng::NavBuildStages::compact},        {"erode_ms", &eng::NavBuildStages::erode},
    {"distance_ms", &eng::NavBuildStages::distanceField}, {"regions_ms", &eng::NavBuildStages::regions},
    {"contours_ms", &eng::NavBuildStages::contours},      {"polygons_ms", &eng::NavBuildStages::polygons},
    {"detail_ms", &eng::NavBuildStages::detail},          {"detour_ms", &eng::NavBuildStages::detour}};

// Each iteration one load by `load(world)`, from an empty engine whose navigation meshes are
// forgotten: the mesh is built afresh every time. The counters say where the builds' time went
// (milliseconds per load, by stage).
template <class Load> void eachLoad(benchmark::State& state, Load&& load) {
  GameWorld world;
  eng::NavBuildStages sum;
  for (auto _ : state) {
    state.PauseTiming();
    world.engine.setScene(nullptr);
    world.forgetNavMeshes();
    state.ResumeTiming();
    requireLoaded(state, load(world));
    if (const eng::NavMesh* mesh = world.navMesh())
      for (const auto& [name, stage] : kStages) sum.*stage += mesh->stats().stages.*stage;
  }
  if (sum.regions > 0.0)
    for (const auto& [name, stage] : kStages)
      state.counters[name] = benchmark::Counter(sum.*stage, benchmark::Counter::kAvgIterations);
}

void CrowdLoad(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  const std::string text = gamebench::crowdLevel(soldiers);
  eachLoad(state, [&](GameWorld& w) { return w.load(text, gamebench::crowdLevelFile(soldiers)); });
  state.counters["soldiers"] = soldiers;
}
BENCHMARK(CrowdLoad)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The menu (0) and the six levels by build index, as the scene loader loads them.
void LevelLoad(benchmark::State& state) {
  eachLoad(state, [&](GameWorld& w) { return w.load(static_cast<int>(state.range(0))); });
}
BENCHMARK(LevelLoad)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The same loads as the runners make them: each level's mesh read from the file the build
// baked for it instead of built (the memory cache still forgotten every time).
void LevelLoadBaked(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  bool baked = true;
  eachLoad(state, [&](GameWorld& w) {
    w.useBakedNavMeshes();
    const bool loaded = w.load(index);
    baked = baked && loaded && w.meshWasBaked();
    return loaded;
  });
  if (!baked) state.SkipWithError("a mesh was built, not read: build the navmeshes target first");
}
BENCHMARK(LevelLoadBaked)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// One tick of a level with the player walking his square, his axe drawn and striking.
void LevelStep(benchmark::State& state) {
  GameWorld world;
  world.fighting = true;
  requireLoaded(state, world.load(static_cast<int>(state.range(0))));
  world.run(1.0);
  for (auto _ : state) world.tick();
  countEvents(state, world);
}
BENCHMARK(LevelStep)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond)->Iterations(measuredSteps());

}  // namespace
