#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// Replaces its own scene from an operation, as a button click made outside a tick does, and
// then goes on with its own work.
struct LeavesTheScene : eng::Component {
  static inline int freed = 0;
  bool freedWhileRunning = true;
  bool workedAfterwards = false;
  ~LeavesTheScene() override { ++freed; }
  void Leave() {
    const int before = freed;
    engine().setScene(engine().makeScene("next"));
    freedWhileRunning = freed != before;
    workedAfterwards = true;  // a write into this very component
  }
  static void reflect(eng::TypeBuilder<LeavesTheScene>& t) { t.op("Leave", &LeavesTheScene::Leave); }
};

TEST(SceneReplacedInACall, TheOldSceneOutlivesTheCallThatReplacedIt) {
  eng::Engine engine;
  engine.types().add<LeavesTheScene>("LeavesTheScene");
  auto first = engine.makeScene("first");
  LeavesTheScene& c = first->create("A").addComponent<LeavesTheScene>();
  engine.setScene(std::move(first));
  engine.tick(0.02f);
  LeavesTheScene::freed = 0;

  ASSERT_TRUE(c.call("Leave"));
  EXPECT_FALSE(c.freedWhileRunning);
  EXPECT_TRUE(c.workedAfterwards);
  EXPECT_TRUE(c.destroyed()) << "shut down at once";
  EXPECT_EQ(engine.scene()->name(), "next");
  EXPECT_EQ(LeavesTheScene::freed, 0);

  engine.tick(0.02f);
  EXPECT_EQ(LeavesTheScene::freed, 1) << "freed once the next tick starts";
}

}  // namespace
