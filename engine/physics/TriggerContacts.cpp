/*
 * Finds which collider pairs overlap with a trigger involved and tells both sides' components when
 * a pair starts, goes on or ends. A gather fills the current list, and deliver compares it with
 * the list from the delivery before, then makes it the new reference. Both lists are sorted by a
 * key built from the two collider ids, which allows a binary search and a linear merge. Pairs
 * ended by a departing collider wait in a separate list until the next delivery.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/physics/Overlap.h"
#include "engine/physics/WorldState.h"

namespace eng {

namespace {

// The first id fills the high 32 bits, so with the smaller id first a pair has one key whichever
// way round it is found: ids 7 and 3 both ways give 3 * 2^32 + 7.
std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

template <class Hook> void tell(Collider& self, Collider& other, Hook hook) {
  const auto& comps = self.gameObject().allComponents();
  // Indexing and reading the size anew each turn survives a reallocation of the list, which would
  // break iterators.
  for (std::size_t i = 0; i < comps.size(); ++i) {  // a hook may add components
    Component* c = comps[i].get();
    if (c->running() && c->created()) (c->*hook)(other);
  }
}

}  // namespace

void TriggerContacts::note(Collider* a, Collider* b) {
  std::uint32_t ia = WorldState::stateOf(*a)->id, ib = WorldState::stateOf(*b)->id;
  if (ia > ib) {
    std::swap(ia, ib);
    std::swap(a, b);
  }
  current_.push_back(Contact{keyOf(ia, ib), a, b});
}

// Relies on touching_ being sorted by key.
bool TriggerContacts::wasTouching(std::uint64_t key) const {
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const Contact& c, std::uint64_t k) { return c.key < k; });
  return it != touching_.end() && it->key == key;
}

void TriggerContacts::gather(const btCollisionWorld& world, std::uint32_t pass) {
  current_.clear();
  const btBroadphasePairArray& pairs = const_cast<btCollisionWorld&>(world).getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* oa = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    const Proxy* pa = proxyOf(oa);
    const Proxy* pb = proxyOf(ob);
    // Objects without a proxy are not ours, and pairs of two solids are left out.
    if (!pa || !pb || !(pa->trigger || pb->trigger)) continue;
    const bool moved = pa->movedAt == pass || pb->movedAt == pass;
    forEachPart(*oa, *pa, [&](Collider* ca, const btCollisionShape& sa, const btTransform& ta) {
      forEachPart(*ob, *pb, [&](Collider* cb, const btCollisionShape& sb, const btTransform& tb) {
        if (moved) {
          if (shapesOverlap(sa, ta, sb, tb)) note(ca, cb);
          return;
        }
        // Nothing moved, so the exact shape test is skipped and the pair is kept only if it was
        // touching at the last delivery.
        const std::uint32_t ia = WorldState::stateOf(*ca)->id, ib = WorldState::stateOf(*cb)->id;
        if (wasTouching(ia < ib ? keyOf(ia, ib) : keyOf(ib, ia))) note(ca, cb);
      });
    });
  }
  std::sort(current_.begin(), current_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

// Erasing this way keeps the order of the remaining contacts, so touching_ stays sorted.
void TriggerContacts::leave(const Collider& c) {
  auto gone = [&](const Contact& k) { return k.a == &c || k.b == &c; };
  for (const Contact& k : touching_)
    if (gone(k)) left_.push_back(k);
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), gone), touching_.end());
}

void TriggerContacts::deliver() {
  events_.clear();
  for (const Contact& k : left_) events_.push_back({Kind::Exit, k.a, k.b});
  left_.clear();
  std::size_t enters = 0, stays = 0;
  // Merge the two sorted lists: exits go in now, enters and stays are counted, then placed.
  std::vector<Contact>& now = current_;
  // With keys 1, 2 before and 2, 3 now, 1 is an exit, 2 a stay and 3 an enter.
  for (std::size_t i = 0, j = 0; i < touching_.size() || j < now.size();) {
    if (j == now.size() || (i < touching_.size() && touching_[i].key < now[j].key)) {
      events_.push_back({Kind::Exit, touching_[i].a, touching_[i].b});
      ++i;
    } else if (i == touching_.size() || now[j].key < touching_[i].key) {
      ++enters;
      ++j;
    } else {
      ++stays;
      ++i;
      ++j;
    }
  }
  // The events are laid out as exits, enters, stays. In the example above the enter goes to slot 1
  // and the stay to slot 2, so every exit is told before any enter.
  const std::size_t exits = events_.size();
  events_.resize(exits + enters + stays);
  std::size_t e = exits, s = exits + enters;
  for (std::size_t i = 0, j = 0; j < now.size();) {
    while (i < touching_.size() && touching_[i].key < now[j].key) ++i;
    const bool stayed = i < touching_.size() && touching_[i].key == now[j].key;
    events_[stayed ? s++ : e++] = {stayed ? Kind::Stay : Kind::Enter, now[j].a, now[j].b};
    ++j;
  }
  // The new state is in place before any hook runs: a collider a hook switches off ends
  // exactly the pairs it is in now.
  touching_.swap(current_);
  current_.clear();
  std::vector<Event> events;
  events.swap(events_);  // hooks never deliver, but they may switch colliders off
  for (const Event& ev : events) {
    switch (ev.kind) {
      case Kind::Enter:
        tell(*ev.a, *ev.b, &Component::onTriggerEnter);
        tell(*ev.b, *ev.a, &Component::onTriggerEnter);
        break;
      case Kind::Stay:
        tell(*ev.a, *ev.b, &Component::onTriggerStay);
        tell(*ev.b, *ev.a, &Component::onTriggerStay);
        break;
      case Kind::Exit:
        tell(*ev.a, *ev.b, &Component::onTriggerExit);
        tell(*ev.b, *ev.a, &Component::onTriggerExit);
        break;
    }
  }
  events.clear();
  events_.swap(events);  // keeps the capacity for the next step
}

}  // namespace eng
