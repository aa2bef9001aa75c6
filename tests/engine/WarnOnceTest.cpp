// A component's warnings about a broken level are told once per thing, not every step.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

struct Grumbler : eng::Component {
  static void reflect(eng::TypeBuilder<Grumbler>&) {}
};

TEST(WarnOnce, EachKeyIsToldOncePerComponent) {
  eng::Engine engine;
  engine.types().add<Grumbler>("Grumbler");
  auto scene = engine.makeScene("s");
  Grumbler& a = scene->create("A").addComponent<Grumbler>();
  Grumbler& b = scene->create("B").addComponent<Grumbler>();

  EXPECT_TRUE(a.warnOnce("Target", "A has no Target"));
  EXPECT_FALSE(a.warnOnce("Target", "A has no Target"));
  EXPECT_TRUE(a.warnOnce("Pad", "A has no Pad"));
  EXPECT_TRUE(b.warnOnce("Target", "B has no Target")) << "another component tells its own";
  for (int i = 0; i < 50; ++i) a.warnOnce("Target", "A has no Target");
  EXPECT_EQ(engine.log().count(eng::LogLevel::Warning, "A has no Target"), 1);
  EXPECT_EQ(engine.log().count(eng::LogLevel::Warning, "B has no Target"), 1);

  // A copy made from a template starts with nothing told.
  Grumbler& copy = *scene->instantiate(a.gameObject()).component<Grumbler>();
  EXPECT_TRUE(copy.warnOnce("Target", "the copy has no Target"));
}

}  // namespace
