// A scene's one-of-a-kind components are found through its index by class: the same component
// a walk of the whole scene finds, whatever was added, moved, switched off or destroyed.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

struct Manager : eng::Component {
  static void reflect(eng::TypeBuilder<Manager>&) {}
};
struct SpecialManager : Manager {
  static void reflect(eng::TypeBuilder<SpecialManager>&) {}
};

class Single : public testing::Test {
 protected:
  Single() {
    engine.types().add<Manager>("Manager");
    engine.types().add<SpecialManager>("SpecialManager");
    auto made = engine.makeScene("s");
    scene = made.get();
    engine.setScene(std::move(made));
  }
  // What single<Manager>() must agree with: the walk.
  void agrees(const char* when) {
    EXPECT_EQ(scene->single<Manager>(), scene->findComponent<Manager>()) << when;
    EXPECT_EQ(scene->single<Manager>(true), scene->findComponent<Manager>(true)) << when;
  }
  eng::Engine engine;
  eng::Scene* scene = nullptr;
};

TEST_F(Single, FindsWhatTheWalkFindsThroughEveryChange) {
  agrees("empty scene");
  auto& a = scene->create("A");
  auto& deep = scene->create("Deep", &scene->create("B").transform());
  auto& c = scene->create("C");
  // Added against tree order: the last root's first, the nested one last.
  auto& onC = c.addComponent<Manager>();
  agrees("one");
  auto& onDeep = deep.addComponent<Manager>();
  agrees("nested before a later root");
  EXPECT_EQ(scene->single<Manager>(), &onDeep);

  deep.transform().parent()->gameObject().setActive(false);
  agrees("the nested one's parent off");
  EXPECT_EQ(scene->single<Manager>(), &onC);
  EXPECT_EQ(scene->single<Manager>(true), &onDeep);

  deep.transform().setParent(&c.transform(), false);  // under C now: after C itself
  agrees("moved under the other");
  auto& first = a.addComponent<Manager>();
  agrees("second component on the first root");

  scene->destroy(&a);
  scene->flushDestroyed();
  agrees("the first root destroyed");
  EXPECT_EQ(scene->single<Manager>(), &onC);
  (void)first;
}

TEST_F(Single, CountsOnlyItsOwnClass) {
  auto& special = scene->create("A").addComponent<SpecialManager>();
  auto& plain = scene->create("B").addComponent<Manager>();
  EXPECT_EQ(scene->single<Manager>(), &plain);
  EXPECT_EQ(scene->single<SpecialManager>(), &special);
}

TEST_F(Single, TemplatesAreNotTheScenes) {
  auto& prototype = scene->create("Oyun", &scene->prototypes());
  prototype.addComponent<Manager>();
  EXPECT_EQ(scene->single<Manager>(true), nullptr);
  auto& copy = scene->instantiate(prototype);
  EXPECT_EQ(scene->single<Manager>(true), copy.component<Manager>());
  agrees("a copy of the template");
}

TEST_F(Single, GoesWithAnObjectKeptIntoTheNextScene) {
  auto& kept = scene->create("Muzik");
  auto& m = kept.addComponent<Manager>();
  auto next = engine.makeScene("next");
  scene->moveTo(kept, *next);
  EXPECT_EQ(scene->single<Manager>(true), nullptr);
  EXPECT_EQ(next->single<Manager>(true), &m);
}

}  // namespace
