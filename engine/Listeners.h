#pragma once
// Callbacks added by code: a button's click, a slider's change, an advert's events.
//
// Each callback names its owner, the component whose `this` it captures. Once that component
// is destroyed or its scene has ended, the callback is never called again and is dropped, so
// a handler never meets a component that is gone, whatever outlives it (a button that stays,
// an object kept alive across loads, the advertising service). A callback without an owner
// lives as long as what holds it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Component;

class ListenerOwner {
 public:
  ListenerOwner() = default;
  // Implicit, so that call sites read `addListener(this, ...)` or `addListener(nullptr, ...)`.
  ListenerOwner(const Component* owner);
  ListenerOwner(std::nullptr_t) {}

  // False once an owner was named and it is gone.
  bool live() const { return !owned_ || !life_.expired(); }

 private:
  std::weak_ptr<const void> life_;
  bool owned_ = false;
};

template <class... Args> class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Listeners() = default;
  // A copy of what holds them (a list row made from a template) starts with none.
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) = delete;

  Id add(ListenerOwner owner, Fn fn) {
    dropEnded();
    entries_.push_back({++lastId_, std::move(owner), std::move(fn)});
    return lastId_;
  }
  bool remove(Id id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void clear() { entries_.clear(); }
  // The listeners whose owners are still there.
  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.owner.live(); }));
  }
  bool empty() const { return size() == 0; }

  // In the order added. Listeners added or removed by a listener take effect at the next call;
  // an owner is asked right before its listener would run, so a listener that ends another
  // listener's owner (a scene change) stops it at once.
  void call(Args... args) {
    if (entries_.empty()) return;
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now)
      if (e.fn && e.owner.live()) e.fn(args...);
    dropEnded();
  }

 private:
  struct Entry {
    Id id;
    ListenerOwner owner;
    Fn fn;
  };
  void dropEnded() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.live(); });
  }
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace eng
