/*
 * Keeps delayed calls and coroutine routines in reusable slots and runs them from two heaps, one
 * for work due at a game time and one for the next frame. call, and sleep through WaitSeconds,
 * push an Entry; runQueue pops it and runEntry acts on it. Freeing a slot raises its generation,
 * so older entries and routine ids no longer match and are ignored, which is why cancelling never
 * searches the heaps. runTimed does not advance the time itself, so setNow has to come first.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->sleep(h.promise().slot, seconds); }

Scheduler::~Scheduler() { clear(); }

void Scheduler::push(double due, std::uint32_t slot, std::uint32_t gen, bool routine, bool timed) {
  (timed ? timed_ : nextFrame_).push(Entry{due, seq_++, slot, gen, routine});
}

void Scheduler::call(Component& owner, const OpInfo& op, float delay) {
  std::uint32_t slot;
  if (!freeCalls_.empty()) {
    slot = freeCalls_.back();
    freeCalls_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  CallSlot& c = calls_[slot];
  c.owner = &owner;
  c.op = &op;
  c.live = true;
  ++liveCalls_;
  callsOf_[&owner].push_back(slot);
  // A delay of zero or less counts as due now and goes to the next-frame queue: at time 10, a
  // delay of 0.5 is timed for 10.5, while -1 is queued for the next frame with due time 10.
  push(now_ + std::max(0.0f, delay), slot, c.gen, false, delay > 0.0f);
}

void Scheduler::freeCall(std::uint32_t slot) {
  CallSlot& c = calls_[slot];
  if (!c.live) return;
  auto it = callsOf_.find(c.owner);
  if (it != callsOf_.end()) {
    auto& v = it->second;
    v.erase(std::find(v.begin(), v.end(), slot));
    if (v.empty()) callsOf_.erase(it);
  }
  c.live = false;
  c.owner = nullptr;
  ++c.gen;
  --liveCalls_;
  freeCalls_.push_back(slot);
}

void Scheduler::cancelCalls(const Component& owner, std::string_view name) {
  auto it = callsOf_.find(&owner);
  if (it == callsOf_.end()) return;
  // Collected first, because freeCall erases from the very list being walked and may remove its
  // map entry.
  std::vector<std::uint32_t> doomed;
  for (std::uint32_t s : it->second)
    if (calls_[s].op->name == name) doomed.push_back(s);
  for (std::uint32_t s : doomed) freeCall(s);
}

bool Scheduler::hasCall(const Component& owner, std::string_view name) const {
  auto it = callsOf_.find(&owner);
  if (it == callsOf_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](std::uint32_t s) { return calls_[s].op->name == name; });
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  std::uint32_t slot;
  if (!freeRoutines_.empty()) {
    slot = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(routines_.size());
    routines_.emplace_back();
  }
  RoutineSlot& r = routines_[slot];
  r.handle = h;
  r.owner = &owner;
  r.live = true;
  r.running = false;
  r.stopAfterResume = false;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  ++liveRoutines_;
  routinesOf_[&owner].push_back(slot);
  const RoutineId id = makeId(slot, r.gen);
  // The first stretch runs inside start, so the promise must already hold the scheduler and slot
  // that WaitSeconds reads.
  resume(slot);
  // Gives 0 if the routine ended in that stretch; the generation is compared too, since the slot
  // may already hold another routine.
  return routines_[slot].live && routines_[slot].gen == static_cast<std::uint32_t>(id >> 32) ? id : 0;
}

void Scheduler::resume(std::uint32_t slot) {
  RoutineSlot& r = routines_[slot];
  r.running = true;
  Routine::Handle h = r.handle;
  h.resume();
  // The slot vector may have grown while the routine ran: look the slot up again.
  RoutineSlot& after = routines_[slot];
  after.running = false;
  if (h.done() || after.stopAfterResume) freeRoutine(slot);
}

void Scheduler::sleep(std::uint32_t slot, float seconds) {
  push(now_ + std::max(0.0f, seconds), slot, routines_[slot].gen, true, seconds > 0.0f);
}

void Scheduler::freeRoutine(std::uint32_t slot) {
  RoutineSlot& r = routines_[slot];
  if (!r.live) return;
  if (r.running) {  // a routine stopping itself: finish after it suspends
    r.stopAfterResume = true;
    return;
  }
  auto it = routinesOf_.find(r.owner);
  if (it != routinesOf_.end()) {
    auto& v = it->second;
    v.erase(std::find(v.begin(), v.end(), slot));
    if (v.empty()) routinesOf_.erase(it);
  }
  Routine::Handle h = r.handle;
  r.handle = {};
  r.live = false;
  r.owner = nullptr;
  ++r.gen;
  --liveRoutines_;
  freeRoutines_.push_back(slot);
  // Done last, because destroying the frame runs the destructors of its locals, and the slot is
  // fully released by then should they call back into the scheduler.
  if (h) h.destroy();
}

void Scheduler::stop(RoutineId id) {
  if (id == 0) return;
  // Undoes makeId: slot 4 in generation 2 has 2 in the high half and 5 in the low half. The added
  // one keeps 0 free to mean no routine.
  const auto slot = static_cast<std::uint32_t>((id & 0xffffffffull) - 1);
  const auto gen = static_cast<std::uint32_t>(id >> 32);
  if (slot < routines_.size() && routines_[slot].live && routines_[slot].gen == gen) freeRoutine(slot);
}

void Scheduler::stopRoutines(const Component& owner) {
  auto it = routinesOf_.find(&owner);
  if (it == routinesOf_.end()) return;
  const std::vector<std::uint32_t> doomed = it->second;
  for (std::uint32_t s : doomed) freeRoutine(s);
}

void Scheduler::forget(const Component& owner) {
  auto it = callsOf_.find(&owner);
  if (it != callsOf_.end()) {
    const std::vector<std::uint32_t> doomed = it->second;
    for (std::uint32_t s : doomed) freeCall(s);
  }
  stopRoutines(owner);
}

void Scheduler::clear() {
  for (std::uint32_t s = 0; s < routines_.size(); ++s) {
    routines_[s].running = false;
    freeRoutine(s);
  }
  for (std::uint32_t s = 0; s < calls_.size(); ++s) freeCall(s);
  timed_ = {};
  nextFrame_ = {};
}

void Scheduler::runTimed() { runQueue(timed_, now_ + kDueTolerance); }

void Scheduler::runNextFrame() { runQueue(nextFrame_, std::numeric_limits<double>::infinity()); }

void Scheduler::runQueue(Queue& queue, double until) {
  // Entries numbered from here on were pushed during this run. Without the limit, a routine that
  // keeps waiting zero seconds would hold runNextFrame in its loop: with seq_ at 7 it runs as
  // entry 6, returns as 7 and is set aside in later.
  const std::uint64_t limit = seq_;
  std::vector<Entry> later;  // scheduled by this run: they wait for the next one
  while (!queue.empty() && queue.top().due <= until) {
    const Entry e = queue.top();
    queue.pop();
    if (e.seq >= limit) later.push_back(e);
    else runEntry(e);
  }
  for (const Entry& e : later) queue.push(e);
}

void Scheduler::runEntry(const Entry& e) {
  if (e.routine) {
    if (e.slot < routines_.size() && routines_[e.slot].live && routines_[e.slot].gen == e.gen) resume(e.slot);
    return;
  }
  if (e.slot < calls_.size() && calls_[e.slot].live && calls_[e.slot].gen == e.gen) {
    Component* owner = calls_[e.slot].owner;
    const OpInfo* op = calls_[e.slot].op;
    // Freed before the call, so the operation can schedule itself again and hasCall no longer
    // reports it. owner and op are copied out first because freeing clears the owner and opens the
    // slot for reuse.
    freeCall(e.slot);
    op->call(*owner);
  }
}

}  // namespace eng
