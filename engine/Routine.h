#pragma once
// Stepwise routines: C++20 coroutines owned by a component.
//
//   eng::Routine Soldier::hitFlash(float seconds) {
//     flashing = true;
//     co_await eng::wait(seconds);
//     flashing = false;
//   }
//   ... startRoutine(hitFlash(0.3f));
//
// A routine runs at once up to its first wait, then resumes after the first physics step
// whose game time reaches the end of the wait (wait(0) or nextFrame(): in the next frame pass). A routine is
// one small heap frame plus a slot in the scheduler, so thousands can be alive at once.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Scheduler;
using RoutineId = std::uint64_t;  // 0: none

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Gives the coroutine to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Suspends the routine for `seconds` of game time.
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
// Suspends the routine until the next frame.
inline WaitSeconds nextFrame() { return WaitSeconds{0.0f}; }

}  // namespace eng
