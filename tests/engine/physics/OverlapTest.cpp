#include "engine/physics/Overlap.h"

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// What the overlap of two convex shapes is: GJK's distance between their cores against their
// margins, or its penetration test where it gives up.
bool byGjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance <= a.getMargin() + b.getMargin();
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r);
}

btQuaternion anyTurn(std::mt19937& random) {
  std::normal_distribution<float> n(0.0f, 1.0f);
  btQuaternion q(n(random), n(random), n(random), n(random));
  return q.normalize();
}

// Capsules against boxes of every proportion (margins as the engine gives them), turned every
// way, far apart, overlapping and, above all, a few millimetres either side of touching, far
// from the origin as in a level: the answer is GJK's every time, either way round. (GJK now
// and then stops short and misses shapes that overlap: the answer is still its own.)
TEST(Overlap, CapsuleAgainstBoxIsWhatGjkSays) {
  const int kTrials = std::getenv("OVERLAP_TRIALS") ? std::atoi(std::getenv("OVERLAP_TRIALS")) : 5000;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  int hits = 0, misses = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const float radius = 0.02f + 0.5f * unit(random);
    btCapsuleShape capsule(radius, 2.0f * unit(random));
    const btVector3 half(0.01f + unit(random), 0.01f + unit(random), 0.01f + unit(random));
    btBoxShape box(half);
    box.setMargin(std::min(box.getMargin(), 0.25f * half[half.minAxis()]));
    const btVector3 far(40.0f * unit(random), 2.0f * unit(random), -40.0f * unit(random));
    const btTransform tc(anyTurn(random), far);
    const btQuaternion turn = anyTurn(random);
    btVector3 towards(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f);
    towards.safeNormalize();
    // Where along `towards` the box first touches, by bisection on GJK's own answer.
    float in = 0.0f, out = 4.0f;
    for (int k = 0; k < 30; ++k) {
      const float mid = 0.5f * (in + out);
      (byGjk(capsule, tc, box, btTransform(turn, far + towards * mid)) ? in : out) = mid;
    }
    static constexpr float kOffsets[] = {-0.5f, -0.01f, -0.003f, -0.0015f, 0.0015f, 0.003f, 0.01f, 0.5f};
    for (const float offset : kOffsets) {
      const btTransform tb(turn, far + towards * std::max(0.0f, in + offset));
      // GJK's answer may depend on which shape comes first.
      const bool expected = byGjk(capsule, tc, box, tb);
      ASSERT_EQ(eng::shapesOverlap(capsule, tc, box, tb), expected) << "trial " << trial << ", offset " << offset;
      ASSERT_EQ(eng::shapesOverlap(box, tb, capsule, tc), byGjk(box, tb, capsule, tc))
          << "trial " << trial << ", offset " << offset;
      (expected ? hits : misses) += 1;
    }
  }
  EXPECT_GT(hits, kTrials * 2);
  EXPECT_GT(misses, kTrials * 2);
}

}  // namespace
