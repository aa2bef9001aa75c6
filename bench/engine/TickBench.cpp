// Cost of one engine tick: the per-object hook dispatch, and the scheduler under load.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

struct Stepper : eng::Component {
  float x = 0.0f;
  void onPhysicsStep(float dt) override { x += dt; }
};

struct Waiter : eng::Component {
  int fired = 0;
  void Fire() { ++fired; }
  eng::Routine loop() {
    for (;;) co_await eng::wait(0.5f);
  }
  static void reflect(eng::TypeBuilder<Waiter>& t) { t.op("Fire", &Waiter::Fire); }
};

void TickWithSteppers(benchmark::State& state) {
  eng::Engine engine;
  auto scene = engine.makeScene("bench");
  for (int i = 0; i < state.range(0); ++i) scene->create("o").addComponent<Stepper>();
  engine.setScene(std::move(scene));
  engine.tick(0.02f);
  for (auto _ : state) engine.tick(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TickWithSteppers)->Arg(1)->Arg(100)->Arg(1000);

// 10,000 live routines waking every 0.5 s and 10,000 delayed calls kept pending: a tick pays
// for the ones that come due, not for the ones that wait.
void TickWithRoutinesAndCalls(benchmark::State& state) {
  eng::Engine engine;
  engine.types().add<Waiter>("Waiter");
  auto scene = engine.makeScene("bench");
  std::vector<Waiter*> waiters;
  for (int i = 0; i < 100; ++i) waiters.push_back(&scene->create("w").addComponent<Waiter>());
  engine.setScene(std::move(scene));
  engine.tick(0.02f);
  for (int i = 0; i < 10000; ++i) waiters[i % 100]->startRoutine(waiters[i % 100]->loop());
  for (int i = 0; i < 10000; ++i) waiters[i % 100]->invoke("Fire", 1e6f);
  for (auto _ : state) engine.tick(0.02f);
  state.counters["routines"] = static_cast<double>(engine.scene()->scheduler().liveRoutines());
  state.counters["pending_calls"] = static_cast<double>(engine.scene()->scheduler().pendingCalls());
}
BENCHMARK(TickWithRoutinesAndCalls);

// Scheduling and running delayed calls back to back.
void DelayedCallRoundTrip(benchmark::State& state) {
  eng::Engine engine;
  engine.types().add<Waiter>("Waiter");
  auto scene = engine.makeScene("bench");
  Waiter* w = &scene->create("w").addComponent<Waiter>();
  engine.setScene(std::move(scene));
  engine.tick(0.02f);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) w->invoke("Fire", 0.0f);
    engine.tick(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DelayedCallRoundTrip);

}  // namespace
