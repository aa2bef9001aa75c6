#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// The kept object is destroyed in its scene before the next load: the engine must let go of it
// while the old scene's memory is still there (the asan preset catches a late look).
TEST(KeptAlive, DestroyedKeptObjectIsForgottenAtTheNextLoad) {
  eng::Engine engine;
  auto first = engine.makeScene("first");
  eng::GameObject& music = first->create("Music");
  engine.setScene(std::move(first));
  engine.keepAlive(&music);
  engine.scene()->destroy(&music);
  engine.tick(0.02f);
  engine.setScene(engine.makeScene("second"));
  EXPECT_EQ(engine.keptAlive(), nullptr);
  EXPECT_EQ(engine.scene()->find("Music"), nullptr);
  engine.setScene(engine.makeScene("third"));
  EXPECT_EQ(engine.scene()->name(), "third");
}

struct Output {};

// Asks for a service as its scene ends.
struct AsksOnDestroy : eng::Component {
  bool* sawService = nullptr;
  void onDestroy() override { *sawService = engine().service<Output>() != nullptr; }
};

// The usual order: the engine first, then the services made with it, so they go first.
TEST(EngineTeardown, TheLastScenesComponentsFindNoServiceThatIsGone) {
  bool sawService = true;
  {
    eng::Engine engine;
    Output output;
    engine.setService<Output>(&output);
    engine.types().add<AsksOnDestroy>("AsksOnDestroy");
    auto s = engine.makeScene("s");
    s->create("A").addComponent<AsksOnDestroy>().sawService = &sawService;
    engine.setScene(std::move(s));
  }
  EXPECT_FALSE(sawService);
}

}  // namespace
