/*
 * Instantiates a soldier whose component holds handles to its own child, to an object elsewhere
 * and to itself, then checks where the copy's handles lead. Those into the source's own tree must
 * land on the matching parts of the copy, while the outside handle and the plain number carry over
 * unchanged.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

struct Holder : eng::Component {
  eng::Transform* inside = nullptr;
  eng::GameObject* outside = nullptr;
  Holder* self = nullptr;
  int hp = 5;
  static void reflect(eng::TypeBuilder<Holder>& t) {
    t.field("inside", &Holder::inside)
        .field("outside", &Holder::outside)
        .field("self", &Holder::self)
        .field("hp", &Holder::hp);
  }
};

TEST(Instantiate, CopiesFieldsAndRemapsHandlesInsideTheCopy) {
  eng::Engine engine;
  engine.types().add<Holder>("Holder");
  auto scene = engine.makeScene("s");
  auto& world = scene->create("World");
  auto& src = scene->create("Soldier");
  auto& hand = scene->create("Hand", &src.transform());
  auto& h = src.addComponent<Holder>();
  h.inside = &hand.transform();
  h.outside = &world;
  h.self = &h;
  h.hp = 42;
  // Taken before the move: the engine then owns the scene, but the scene object itself stays where
  // it is.
  eng::Scene& s = *scene;
  engine.setScene(std::move(scene));

  auto& copy = s.instantiate(src, {3, 0, 0}, eng::Quat{1, 0, 0, 0}, nullptr);
  auto* ch = copy.component<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_NE(ch, &h);
  EXPECT_EQ(ch->hp, 42);
  EXPECT_EQ(ch->inside, copy.transform().child(0));
  EXPECT_EQ(ch->outside, &world);
  EXPECT_EQ(ch->self, ch);
  EXPECT_FLOAT_EQ(copy.transform().position().x, 3.0f);
  engine.tick(0.02f);
  EXPECT_TRUE(ch->created());
}

}  // namespace
