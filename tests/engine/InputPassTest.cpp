// The input point opens every tick: modules see it after new components are created and
// before the first physics step, so pointer handlers run ahead of the step that reads them.
#include <gtest/gtest.h>

#include "Probe.h"

using testing_support::Probe;

namespace {

struct InputProbe : eng::SceneModule {
  explicit InputProbe(eng::Scene&) {}
  std::vector<std::string>* journal = nullptr;
  void inputPass() override { journal->push_back("input"); }
};

TEST(InputPass, RunsAfterCreationAndBeforeThePhysicsStep) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes into it
  eng::Engine engine;
  engine.types().add<Probe>("Probe");
  auto s = engine.makeScene("s");
  auto& p = s->create("A").addComponent<Probe>();
  p.label = "a";
  p.journal = &journal;
  s->module<InputProbe>().journal = &journal;
  engine.setScene(std::move(s));
  journal.clear();
  engine.tick(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "input", "a.step", "a.frame", "a.late", "a.gui"}));
  journal.clear();
  engine.tick(0.0f);  // no physics step owed: the input point still runs once
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "a.frame", "a.late", "a.gui"}));
}

}  // namespace
