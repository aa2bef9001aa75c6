#include "engine/physics/Broadphase.h"

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// The world's rule as far as the broadphase is concerned: two solids that do not react never
// pair. It counts the pairs it is offered.
struct Filter : btOverlapFilterCallback {
  mutable long offered = 0;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    ++offered;
    return eng::reacts(*static_cast<const btCollisionObject*>(p0->m_clientObject)) ||
           eng::reacts(*static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

struct Side {
  std::unique_ptr<btDbvtBroadphase> broadphase;
  Filter filter;
  std::vector<btBroadphaseProxy*> proxies;
  explicit Side(std::unique_ptr<btDbvtBroadphase> b) : broadphase(std::move(b)) {
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
};

// A crowd of solids packed on a small square with triggers among them, all wandering, a few
// jumping far, some standing still long enough for Bullet to move them to its fixed set, and
// triggers coming and going: the same moves through Bullet's broadphase and ours.
class Crowd {
 public:
  static constexpr int kObjects = 400;
  explicit Crowd(unsigned seed)
      : random_(seed), reference_(std::make_unique<btDbvtBroadphase>()), ours_(std::make_unique<eng::Broadphase>()) {
    objects_.resize(kObjects);
    at_.resize(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      objects_[i].setUserIndex(i % 7 == 0 ? 1 : 0);
      at_[i] = btVector3(coordinate(), 0.0f, coordinate());
      add(i);
    }
  }

  ~Crowd() {
    for (Side* s : {&reference_, &ours_})
      for (btBroadphaseProxy* p : s->proxies) s->broadphase->destroyProxy(p, nullptr);
  }
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // Moves the crowd one step and gives each broadphase its step.
  void step() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < kObjects; ++i) {
      const float roll = unit(random_);
      if (roll < 0.3f) continue;  // standing
      if (roll < 0.31f && i % 7 == 0) {
        // A trigger switched off and on again somewhere else.
        for (Side* s : {&reference_, &ours_}) s->broadphase->destroyProxy(s->proxies[i], nullptr);
        at_[i] = btVector3(coordinate(), 0.0f, coordinate());
        add(i);
        continue;
      }
      if (roll < 0.32f) at_[i] = btVector3(coordinate(), 0.0f, coordinate());  // a jump
      else at_[i] += btVector3(unit(random_) - 0.5f, 0.0f, unit(random_) - 0.5f) * 0.15f;
      for (Side* s : {&reference_, &ours_}) s->broadphase->setAabb(s->proxies[i], low(i), high(i), nullptr);
    }
    for (Side* s : {&reference_, &ours_}) s->broadphase->calculateOverlappingPairs(nullptr);
  }

  // The pairs in the cache, in its order, by the objects' numbers.
  std::vector<std::pair<int, int>> pairs(bool ourSide) const {
    const Side& s = ourSide ? ours_ : reference_;
    std::vector<std::pair<int, int>> out;
    const btBroadphasePairArray& a = s.broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < a.size(); ++i) out.emplace_back(numberOf(a[i].m_pProxy0), numberOf(a[i].m_pProxy1));
    return out;
  }
  long offered(bool ourSide) const { return (ourSide ? ours_ : reference_).filter.offered; }

 private:
  float coordinate() { return std::uniform_real_distribution<float>(0.0f, 12.0f)(random_); }
  btVector3 low(int i) const { return at_[i] - btVector3(0.4f, 0.9f, 0.4f); }
  btVector3 high(int i) const { return at_[i] + btVector3(0.4f, 0.9f, 0.4f); }
  int numberOf(const btBroadphaseProxy* p) const {
    return static_cast<int>(static_cast<const btCollisionObject*>(p->m_clientObject) - objects_.data());
  }
  void add(int i) {
    for (Side* s : {&reference_, &ours_}) {
      s->proxies.resize(kObjects);
      s->proxies[i] = s->broadphase->createProxy(low(i), high(i), BOX_SHAPE_PROXYTYPE, &objects_[i], 1, -1, nullptr);
    }
  }

  std::mt19937 random_;
  std::vector<btCollisionObject> objects_;
  std::vector<btVector3> at_;
  Side reference_, ours_;
};

TEST(Broadphase, FindsBulletsPairsInBulletsOrderWithFewerOffered) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    Crowd crowd(seed);
    for (int step = 0; step < 200; ++step) {
      crowd.step();
      ASSERT_EQ(crowd.pairs(true), crowd.pairs(false)) << "seed " << seed << ", step " << step;
    }
    // The capsules packed round each other were offered to the filter by Bullet's walk only.
    EXPECT_LT(crowd.offered(true), crowd.offered(false) / 2) << "seed " << seed;
  }
}

}  // namespace
