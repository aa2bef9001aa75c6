#include "engine/physics/Broadphase.h"

#include <algorithm>
#include <cassert>

namespace eng {

// Why the shortcut changes nothing the broadphase keeps:
//  - The bounds, the tree updates and the stages are Bullet's own: its setAabb runs as always,
//    only with its walk of the trees held back (the deferred flag is read there for nothing
//    else, and is put back at once). It walks when it moved the proxy out of the fixed set or
//    updated its leaf, which it counts in m_updates_done; then the walk here is its own (the
//    fixed set's tree, then the moving set's, every pair found offered and counted) or the
//    shortcut.
//  - Every pair the walk finds goes to the pair cache, which asks the filter; a pair of two
//    objects that do not react is always refused. So only reacting leaves can become pairs.
//  - The walk (the fixed set's tree, then the moving set's) reaches every leaf whose bounds
//    meet the moved leaf's, since each node's bounds hold those of the leaves under it, and it
//    takes a node's second child before its first. The reacting leaves that meet are offered
//    in that order, sorted by their turns from the root.
//  - Bullet counts every pair its walks offer in m_newpairs; the cleanup at the end of the
//    step then checks that many of the cache's pairs (at least a tenth of them, at most all)
//    for bounds that no longer meet. Leaving out refused pairs counts fewer, so the shortcut
//    is taken only while the count already covers the whole cache: every pair added from then
//    on is counted as well, and the cleanup checks all the pairs, as it would have.

namespace {

constexpr int kFixedSet = 1, kMovingSet = 0;

// Offers every pair the walk of a tree finds, as Bullet's own walk does.
struct OfferPairs : btDbvt::ICollide {
  btDbvtBroadphase& broadphase;
  explicit OfferPairs(btDbvtBroadphase& b) : broadphase(b) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    ++broadphase.m_newpairs;
  }
};

#ifndef NDEBUG
// The reacting leaves a walk finds, in its order: what the shortcut must give.
struct ListReacting : btDbvt::ICollide {
  std::vector<btDbvtProxy*> found;
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    auto* p = static_cast<btDbvtProxy*>(a->data);
    if (a != b && reacts(*static_cast<const btCollisionObject*>(p->m_clientObject))) found.push_back(p);
  }
};
#endif

}  // namespace

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* dispatcher) {
  btBroadphaseProxy* p = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                       collisionFilterMask, dispatcher);
  if (reacts(*static_cast<const btCollisionObject*>(userPtr))) reacting_.push_back(static_cast<btDbvtProxy*>(p));
  return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = std::find(reacting_.begin(), reacting_.end(), proxy);
  if (it != reacting_.end()) {
    *it = reacting_.back();
    reacting_.pop_back();
  }
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

bool Broadphase::newPairsCoverCleanup() const { return m_newpairs >= m_paircache->getNumOverlappingPairs(); }

void Broadphase::setAabb(btBroadphaseProxy* p, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
  assert(!m_deferedcollide);
  auto* proxy = static_cast<btDbvtProxy*>(p);
  const bool fromFixed = proxy->stage == STAGECOUNT;
  const unsigned updates = m_updates_done;
  m_deferedcollide = true;
  btDbvtBroadphase::setAabb(p, aabbMin, aabbMax, dispatcher);
  m_deferedcollide = false;
  if (!fromFixed && m_updates_done == updates) return;  // within its bounds: no walk
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  assert(reacts(object) == (std::find(reacting_.begin(), reacting_.end(), proxy) != reacting_.end()));
  if (reacts(object) || reacting_.size() > kMostLookedAt || !newPairsCoverCleanup()) {
    walk(kFixedSet, *proxy);
    walk(kMovingSet, *proxy);
    return;
  }
  pairWithReacting(*proxy);
}

void Broadphase::walk(int set, btDbvtProxy& moved) {
  OfferPairs offer(*this);
  m_sets[set].collideTTpersistentStack(m_sets[set].m_root, moved.leaf, offer);
}

void Broadphase::pairWithReacting(btDbvtProxy& moved) {
  for (const int set : {kFixedSet, kMovingSet}) {
    if (!pairWithReactingIn(set, moved)) walk(set, moved);  // a leaf deeper than the turns hold
  }
}

bool Broadphase::pairWithReactingIn(int set, btDbvtProxy& moved) {
  const btDbvtVolume& bounds = moved.leaf->volume;
  hits_.clear();
  for (btDbvtProxy* r : reacting_) {
    if ((r->stage == STAGECOUNT) != (set == kFixedSet) || !Intersect(r->leaf->volume, bounds)) continue;
    Hit hit{r, {}};
    // Bit k (from the top of the words) is the turn k steps below the root: 0 to the second
    // child, which the walk takes first.
    int depth = 0;
    for (const btDbvtNode* n = r->leaf; n->parent; n = n->parent) ++depth;
    if (depth > static_cast<int>(hit.turns.size()) * 64) return false;
    int k = depth - 1;
    for (const btDbvtNode* n = r->leaf; n->parent; n = n->parent, --k)
      if (n == n->parent->childs[0]) hit.turns[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (63 - k % 64);
    hits_.push_back(hit);
  }
  std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return a.turns < b.turns; });
#ifndef NDEBUG
  ListReacting walk;
  m_sets[set].collideTTpersistentStack(m_sets[set].m_root, moved.leaf, walk);
  assert(walk.found.size() == hits_.size());
  for (std::size_t i = 0; i < hits_.size(); ++i) assert(walk.found[i] == hits_[i].proxy);
#endif
  for (const Hit& h : hits_) {
    m_paircache->addOverlappingPair(h.proxy, &moved);
    ++m_newpairs;
  }
  return true;
}

}  // namespace eng
