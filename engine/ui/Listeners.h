#pragma once
// Callbacks added by code (a button's click, a slider's change). They belong to the object
// they were added to: a copy of a widget (a list row made from a template) starts with none.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class... Args> class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) = delete;

  Id add(Fn fn) {
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  bool remove(Id id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // In the order added. Listeners added or removed by a listener take effect at the next call.
  void call(Args... args) const {
    if (entries_.empty()) return;
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace eng::ui
