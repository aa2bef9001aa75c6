#pragma once
// Delayed calls by operation name and stepwise routines, run on the game clock.
//
// Work with a delay is timed: it runs after the first physics step whose game time reaches
// its due time (runTimed, called after every step), so a delay of d made at game time t runs
// in the step at t + d whatever the frame rate or time scale. Work with no delay waits for
// the next frame (runNextFrame, called in the frame pass). Due work runs in order of due
// time, then of scheduling; work scheduled while the scheduler runs waits for the next run.
#include <cstdint>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace eng {

class Component;
struct OpInfo;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The game time against which delays are measured.
  void setNow(double now) { now_ = now; }
  double now() const { return now_; }

  void call(Component& owner, const OpInfo& op, float delay);
  void cancelCalls(const Component& owner, std::string_view name);
  bool hasCall(const Component& owner, std::string_view name) const;

  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopRoutines(const Component& owner);
  // Ends everything the component owns: its calls and its routines.
  void forget(const Component& owner);
  // Ends everything.
  void clear();

  // Runs every timed call and routine step due at now(), within kDueTolerance.
  void runTimed();
  // Runs the work scheduled with no delay before this call.
  void runNextFrame();

  // Game time is a sum of fixed steps and delays are floats (0.02f is a little under 0.02,
  // 6.3f a little over 6.3), so a due time can miss its step by a fraction of a microsecond;
  // this much slack keeps it in that step without ever reaching an earlier one.
  static constexpr double kDueTolerance = 1e-4;

  std::size_t pendingCalls() const { return liveCalls_; }
  std::size_t liveRoutines() const { return liveRoutines_; }

  // Used by WaitSeconds.
  void sleep(std::uint32_t slot, float seconds);

 private:
  struct CallSlot {
    Component* owner = nullptr;
    const OpInfo* op = nullptr;
    std::uint32_t gen = 0;
    bool live = false;
  };
  struct RoutineSlot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t gen = 0;
    bool live = false;
    bool running = false;
    bool stopAfterResume = false;
  };
  struct Entry {
    double due;
    std::uint64_t seq;
    std::uint32_t slot;
    std::uint32_t gen;
    bool routine;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;
  void push(double due, std::uint32_t slot, std::uint32_t gen, bool routine, bool timed);
  void runQueue(Queue& queue, double until);
  void runEntry(const Entry& e);
  void freeCall(std::uint32_t slot);
  void freeRoutine(std::uint32_t slot);
  void resume(std::uint32_t slot);
  static RoutineId makeId(std::uint32_t slot, std::uint32_t gen) { return (std::uint64_t(gen) << 32) | (slot + 1ull); }

  double now_ = 0.0;
  std::uint64_t seq_ = 0;
  Queue timed_;
  Queue nextFrame_;
  std::vector<CallSlot> calls_;
  std::vector<std::uint32_t> freeCalls_;
  std::vector<RoutineSlot> routines_;
  std::vector<std::uint32_t> freeRoutines_;
  std::unordered_map<const Component*, std::vector<std::uint32_t>> callsOf_;
  std::unordered_map<const Component*, std::vector<std::uint32_t>> routinesOf_;
  std::size_t liveCalls_ = 0;
  std::size_t liveRoutines_ = 0;
};

}  // namespace eng
