#pragma once
// Bullet's tree broadphase, with a shortcut for the commonest move in a crowd.
//
// A solid that is neither a trigger nor a dynamic body (a walking soldier's kinematic capsule,
// a mover's capsule, moving scenery) can only pair with objects that are: the pair filter
// turns away every other pair. When such a solid moves out of its bounds, Bullet walks both
// trees past every capsule packed around it only for the filter to refuse them; here it looks
// at the few objects that react instead. The pairs it adds, and their order, are the ones
// Bullet's walk gives, and so is everything else the broadphase keeps (see Broadphase.cpp).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

// Whether a collision object may pair with a solid that does not react: it is a trigger or a
// dynamic body (bit 0 of its user index, set before it joins the world and kept while it is
// in it; an object that never had it set, -1, counts as one that may).
inline bool reacts(const btCollisionObject& o) { return (o.getUserIndex() & 1) != 0; }

class Broadphase : public btDbvtBroadphase {
 public:
  // Past this many objects that react, looking at each of them costs more than the walk.
  static constexpr std::size_t kMostLookedAt = 96;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

  // Objects in the broadphase that react, in no particular order.
  std::size_t reacting() const { return reacting_.size(); }

 private:
  // Where a leaf comes in the trees' walk: the turns from the root, the first turn highest.
  using Turns = std::array<std::uint64_t, 4>;
  struct Hit {
    btDbvtProxy* proxy;
    Turns turns;
  };
  bool newPairsCoverCleanup() const;
  // Bullet's walk of one set's tree for the pairs of `moved`.
  void walk(int set, btDbvtProxy& moved);
  void pairWithReacting(btDbvtProxy& moved);
  bool pairWithReactingIn(int set, btDbvtProxy& moved);

  std::vector<btDbvtProxy*> reacting_;
  std::vector<Hit> hits_;
};

}  // namespace eng
