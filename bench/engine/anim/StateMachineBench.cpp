// Frames of 100 characters running the example state machine (15 animated bones each) through
// the engine's frame pass.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/anim/Register.h"
#include "engine/anim/StateMachine.h"

namespace {

struct Striker : eng::Component {
  int hits = 0;
  void StrikeHit() { ++hits; }
  static void reflect(eng::TypeBuilder<Striker>& t) { t.op("StrikeHit", &Striker::StrikeHit); }
};

constexpr int kCharacters = 100;
constexpr float kFrame = 1.0f / 60.0f;

struct Crowd {
  eng::Engine engine;
  std::vector<eng::anim::StateMachine*> machines;

  Crowd() {
    eng::anim::registerTypes(engine);
    engine.types().add<Striker>("Striker");
    std::string objects;
    for (int i = 0; i < kCharacters; ++i)
      objects +=
          std::string(i ? "," : "") + R"({ "template": "AnimExampleRig", "name": "C)" + std::to_string(i) +
          R"(", "position": [)" + std::to_string(i % 10) + ", 0, " + std::to_string(i / 10) +
          R"(], "components": [ { "type": "StateMachine", "machine": "example.machine" }, { "type": "Striker" } ] })";
    const std::string level = R"({ "include": ["templates/anim_example.json"], "objects": [)" + objects + "] }";
    auto r = eng::LevelLoader(engine).loadText(level, std::string(WARRIOR_SOURCE_DIR) + "/levels/bench.json");
    if (!r) throw std::runtime_error(r.error.message());
    for (eng::Transform* t : r.scene->rootTransforms())
      machines.push_back(t->gameObject().component<eng::anim::StateMachine>());
    engine.setScene(std::move(r.scene));
    engine.tick(kFrame);
  }
};

// Everyone walks: one state per character, no transitions.
void BM_Walk100(benchmark::State& state) {
  Crowd crowd;
  for (auto* m : crowd.machines) m->setBool("walk", true);
  for (int i = 0; i < 60; ++i) crowd.engine.tick(kFrame);
  for (auto _ : state) crowd.engine.tick(kFrame);
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Walk100);

// A busy crowd: walking starts and stops, strikes come in waves, so at any time a share of
// the characters cross-fade between two playing states and fire events.
void BM_Mixed100(benchmark::State& state) {
  Crowd crowd;
  long frame = 0;
  for (auto _ : state) {
    const int slot = static_cast<int>(frame % 30);
    for (int i = slot; i < kCharacters; i += 30) {
      eng::anim::StateMachine* m = crowd.machines[static_cast<std::size_t>(i)];
      if ((frame / 30) % 2 == 0) m->setTrigger("strike");
      m->setBool("walk", (frame / 45 + i) % 2 == 0);
    }
    crowd.engine.tick(kFrame);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Mixed100);

}  // namespace
