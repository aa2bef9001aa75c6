/*
 * Checks positions, rotations and parent links of transforms in a scene that is built directly and
 * never ticked. The first tests compare poses worked out by hand, within a small tolerance, and
 * cover reparenting, refused cycles and the effect of an inactive parent. The last test builds two
 * equal chains, reads only one of them, applies the same change to both and demands bit-equal
 * answers, so a stale kept pose shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace {

// The tolerance is absolute and applies to each axis, which suits the small coordinates used here;
// it absorbs the rounding of sines and cosines.
void expectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The engine must be declared before the scene: the scene's initialiser calls it, and members are
// destroyed in reverse order, so the scene goes first.
struct Fixture {
  eng::Engine engine;
  std::unique_ptr<eng::Scene> scene = engine.makeScene("s");
};

TEST(Transform, ChildFollowsParentPose) {
  Fixture f;
  auto& parent = f.scene->create("P");
  auto& child = f.scene->create("C", &parent.transform());
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 2});  // two units ahead of the parent
  // A yaw of 90 turns +Z to +X, so the local offset (0, 0, 2) becomes (2, 0, 0), and the parent's
  // (1, 0, 0) makes it (3, 0, 0).
  expectNear(child.transform().position(), {3, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
}

TEST(Transform, SetParentKeepsTheWorldPose) {
  Fixture f;
  auto& parent = f.scene->create("P");
  auto& child = f.scene->create("C");
  parent.transform().setPosition({5, 1, 0});
  parent.transform().setEulerAngles({0, 45, 0});
  child.transform().setPosition({2, 0, 2});
  child.transform().setEulerAngles({0, 10, 0});
  // With no second argument the world pose is kept, so the local pose has to change: a world yaw
  // of 10 under a parent yaw of 45 means a local yaw of -35.
  child.transform().setParent(&parent.transform());
  expectNear(child.transform().position(), {2, 0, 2});
  EXPECT_NEAR(child.transform().eulerAngles().y, 10.0f, 1e-3f);
  EXPECT_EQ(parent.transform().child(0), &child.transform());
  EXPECT_EQ(parent.transform().child(1), nullptr);  // out of range: none, not a crash
  EXPECT_EQ(parent.transform().child(-1), nullptr);
  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {2, 0, 2});
}

TEST(Transform, LookAtAndRotateAround) {
  Fixture f;
  auto& t = f.scene->create("T").transform();
  t.setPosition({0, 0, 0});
  t.lookAt({-3, 0, 0});
  // From the origin the way to the target is (-3, 0, 0), which has length 3 and normalises to (-1,
  // 0, 0).
  expectNear(t.forward(), {-1, 0, 0});
  t.setPosition({2, 0, 0});
  t.rotateAround({0, 0, 0}, eng::kUp, 90.0f);
  expectNear(t.position(), {0, 0, -2});  // yaw +90 turns +X to -Z
}

TEST(Transform, ReparentingUnderAnInactiveParentStopsTheObject) {
  Fixture f;
  auto& parent = f.scene->create("P");
  auto& child = f.scene->create("C");
  parent.setActive(false);
  // The child's own switch stays on; only its state in the hierarchy follows the parent. That is
  // why the two checks below differ.
  child.transform().setParent(&parent.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.transform().setParent(&child.transform());  // a cycle is refused
  EXPECT_EQ(parent.transform().parent(), nullptr);
}

// Kept world poses: a chain read before a change answers, after it, exactly what the same chain
// never read before answers, whatever moved above it.
TEST(Transform, KeptWorldPosesFollowEveryChangeAbove) {
  // Three levels, root over mid over leaf, plus a separate root to move things under. Turns at the
  // root and an uneven scale in the middle make the leaf's world pose depend on everything above
  // it.
  struct Chain {
    eng::Transform *root, *mid, *leaf, *other;
    explicit Chain(eng::Scene& s) {
      root = &s.create("R").transform();
      mid = &s.create("M", root).transform();
      leaf = &s.create("L", mid).transform();
      other = &s.create("O").transform();
      root->setLocalPosition({1, 2, 3});
      root->setLocalEulerAngles({10, 20, 30});
      mid->setLocalPosition({0, 1.5f, 0});
      mid->setLocalScale({2, 1, 0.5f});
      leaf->setLocalPosition({0.3f, 0, 0.7f});
      leaf->setLocalEulerAngles({0, 45, 0});
      other->setLocalPosition({-4, 0, 1});
      other->setLocalEulerAngles({0, 90, 0});
    }
  };
  // The lambdas capture nothing, so they convert to plain function pointers, and one entry can be
  // applied to both chains.
  const std::vector<std::pair<const char*, void (*)(Chain&)>> changes = {
      {"root moved",
       [](Chain& c) {
         c.root->setLocalPosition({5, 0, -1});
       }},
      {"root turned",
       [](Chain& c) {
         c.root->rotate({0, 30, 0});
       }},
      {"middle scaled",
       [](Chain& c) {
         c.mid->setLocalScale({1, 3, 1});
       }},
      {"middle placed in the world",
       [](Chain& c) {
         c.mid->setPosition({7, 7, 7});
       }},
      {"leaf turned in the world",
       [](Chain& c) {
         c.leaf->setRotation(eng::quatFromEuler({5, 6, 7}));
       }},
      {"leaf moved to another parent", [](Chain& c) { c.leaf->setParent(c.other); }},
      {"middle made a root", [](Chain& c) { c.mid->setParent(nullptr, false); }},
      {"root put under another", [](Chain& c) { c.root->setParent(c.other, false); }},
      {"same pose written again", [](Chain& c) { c.root->setLocalPosition(c.root->localPosition()); }},
  };
  // The words of a value, so that equal means equal to the last bit.
  auto bits = [](const auto& v) {
    // The size of the value must be a multiple of 4, or the copy would run past the words.
    // Comparing bits also tells 0 from -0, which == on floats would not.
    std::vector<std::uint32_t> words(sizeof v / 4);
    std::memcpy(words.data(), &v, sizeof v);
    return words;
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Fixture f;
    // Both chains come from the same constructor and start with equal local values, so having been
    // read before the change is the only difference between them.
    Chain read(*f.scene), fresh(*f.scene);
    for (eng::Transform* t : {read.root, read.mid, read.leaf}) {  // fill what is kept
      (void)t->position();
      (void)t->rotation();
      (void)t->worldPose();
      (void)t->inverseTransformPoint({1, 1, 1});
    }
    // The change must come after the reads above; otherwise neither chain would hold a kept pose
    // and the comparison would prove nothing.
    change(read);
    change(fresh);
    for (auto [a, b] : {std::pair{read.mid, fresh.mid}, std::pair{read.leaf, fresh.leaf}}) {
      EXPECT_EQ(bits(a->position()), bits(b->position()));
      EXPECT_EQ(bits(a->rotation()), bits(b->rotation()));
      EXPECT_EQ(bits(a->localToWorld()), bits(b->localToWorld()));
      EXPECT_EQ(bits(a->worldPose()), bits(b->worldPose()));
      EXPECT_EQ(bits(a->inverseTransformPoint({1, 1, 1})), bits(b->inverseTransformPoint({1, 1, 1})));
    }
  }
}

}  // namespace
