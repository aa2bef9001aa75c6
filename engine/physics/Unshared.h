#pragma once
// A component's engine-side state (Bullet objects, registrations) held by pointer. Copies of
// the component (template instances) start empty: they get their own state when they switch on.
#include <memory>

namespace eng {

template <class T> class Unshared {
 public:
  Unshared() = default;
  Unshared(const Unshared&) {}
  Unshared& operator=(const Unshared&) { return *this; }
  Unshared(Unshared&&) = delete;
  ~Unshared() = default;

  T* get() const { return p_.get(); }
  T* operator->() const { return p_.get(); }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Made on first use; the owner's .cpp, which sees T complete, calls it.
  T& make() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }

 private:
  std::unique_ptr<T> p_;
};

}  // namespace eng
