#pragma once
// Trigger contacts: the overlapping pairs found by each overlap pass, compared with the pass
// before, delivered as enter, stay and exit (the rules are in Collider.h).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace eng {

class Collider;

class TriggerContacts {
 public:
  // The overlap pass: the broadphase pairs with a trigger among them, tested shape against
  // shape. Pairs where nothing moved since the last pass keep their last answer.
  void gather(const btCollisionWorld& world, std::uint32_t pass);
  // `c` leaves the world: its pairs end; their exits go out with the next delivery.
  void leave(const Collider& c);
  // Calls the hooks for what changed since the last delivery.
  void deliver();
  std::size_t touching() const { return touching_.size(); }

 private:
  struct Contact {
    std::uint64_t key;
    Collider* a;
    Collider* b;
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
  };
  void note(Collider* a, Collider* b);
  bool wasTouching(std::uint64_t key) const;

  std::vector<Contact> touching_;  // after the last delivery, by key
  std::vector<Contact> current_;   // found by the last pass
  std::vector<Contact> left_;      // ended by a collider leaving
  std::vector<Event> events_;
};

}  // namespace eng
