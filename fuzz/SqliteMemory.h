#pragma once
// SQLite's memory, for a fuzz target. Debian's SQLite is built without its lookaside allocator,
// so each of its allocations is a malloc: about 3,400 for one store opened and closed, each a
// stack trace and a quarantined block under the address sanitizer, and the largest share of the
// store target's time. Installed before SQLite starts, this gives SQLite blocks of a few sizes,
// kept and handed out again, instead.
//
// The sanitizer still watches them, through its poisoning interface: the bytes after what was
// asked for, and a freed block until it is handed out again (the oldest freed first), are
// poisoned, so code reading past a value SQLite handed it, or reading it once freed, is still
// reported. The leak checker no longer sees SQLite's memory, so every input must give back what it
// took: more blocks out after an input than after the first one is reported, and ends the run.
#include <sanitizer/asan_interface.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace fuzzsupport {

class SqliteMemory {
 public:
  // Before any other SQLite call.
  static void install() {
    static const sqlite3_mem_methods methods{&allocate, &release, &resize, &sizeOf, &roundUp, &start, &stop, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) {
      std::fprintf(stderr, "SqliteMemory: SQLite has started already\n");
      std::abort();
    }
  }

  // After each input, once everything it opened is closed.
  static void checkNothingKept() {
    std::lock_guard<std::mutex> lock(mutex());
    State& s = state();
    if (s.baseline < 0) {
      s.baseline = s.out;  // what SQLite keeps for itself once started
      return;
    }
    if (s.out > s.baseline) {
      std::fprintf(stderr,
                   "SqliteMemory: %ld SQLite blocks not given back by this input (a connection or statement "
                   "left open)\n",
                   s.out - s.baseline);
      std::abort();
    }
  }

 private:
  // A block: a header, then the bytes handed out, then at least kTail poisoned bytes.
  struct Header {
    std::uint32_t sizeClass;
    std::uint32_t unused;
    std::uint64_t asked;
  };
  static constexpr std::size_t kHeader = 16;
  static constexpr std::size_t kTail = 16;
  static constexpr int kClasses = 12;      // 32 bytes to 64 KiB, cut from slabs
  static constexpr int kLarge = kClasses;  // beyond them: a block of its own, freed when given back
  static constexpr std::size_t classBytes(int c) { return std::size_t(32) << c; }

  // Freed blocks of one size, the oldest handed out first. Its memory only grows (rarely): a
  // malloc an input does not free makes the fuzzer look for leaks, which costs more than the input.
  class Queue {
   public:
    bool empty() const { return count_ == 0; }
    char* pop() {
      char* b = ring_[head_];
      head_ = (head_ + 1) % ring_.size();
      --count_;
      return b;
    }
    void push(char* b) {
      if (count_ == ring_.size()) {
        std::vector<char*> bigger(std::max<std::size_t>(64, ring_.size() * 2));
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_.swap(bigger);
        head_ = 0;
      }
      ring_[(head_ + count_++) % ring_.size()] = b;
    }

   private:
    std::vector<char*> ring_;
    std::size_t head_ = 0, count_ = 0;
  };
  struct State {
    Queue spare[kClasses];
    long out = 0;
    long baseline = -1;
    char* slab = nullptr;
    std::size_t slabLeft = 0;
  };
  static State& state() {
    static auto* s = new State;  // to the end of the process
    return *s;
  }
  static std::mutex& mutex() {
    static auto* m = new std::mutex;
    return *m;
  }
  // New blocks are cut from slabs of a megabyte (a block is at most 64 KiB), never given back,
  // for the same reason.
  static constexpr std::size_t kSlab = 1 << 20;
  static_assert(kHeader + (std::size_t(32) << (kClasses - 1)) <= kSlab);
  static char* carve(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex());
    State& s = state();
    if (s.slabLeft < bytes) {
      s.slab = static_cast<char*>(std::malloc(kSlab));
      if (!s.slab) return nullptr;
      ASAN_POISON_MEMORY_REGION(s.slab, kSlab);
      s.slabLeft = kSlab;
    }
    char* block = s.slab;
    s.slab += bytes;
    s.slabLeft -= bytes;
    return block;
  }
  static int classFor(std::size_t bytes) {
    for (int c = 0; c < kClasses; ++c)
      if (bytes + kTail <= classBytes(c)) return c;
    return kLarge;
  }
  static Header* headerOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader); }

  __attribute__((no_sanitize("address"))) static void* allocate(int n) {
    if (n <= 0) return nullptr;
    const std::size_t asked = static_cast<std::size_t>(n);
    const int c = classFor(asked);
    const std::size_t room = c == kLarge ? asked + kTail : classBytes(c);
    char* block = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex());
      State& s = state();
      if (c != kLarge && !s.spare[c].empty()) {
        block = s.spare[c].pop();
      }
      ++s.out;
    }
    if (!block) {
      block = c == kLarge ? static_cast<char*>(std::malloc(kHeader + room)) : carve(kHeader + room);
      if (!block) {
        std::lock_guard<std::mutex> lock(mutex());
        --state().out;
        return nullptr;
      }
      ASAN_POISON_MEMORY_REGION(block, kHeader + room);
    }
    auto* h = reinterpret_cast<Header*>(block);
    h->sizeClass = static_cast<std::uint32_t>(c);
    h->asked = asked;
    ASAN_UNPOISON_MEMORY_REGION(block + kHeader, asked);
    return block + kHeader;
  }

  __attribute__((no_sanitize("address"))) static void release(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    char* block = reinterpret_cast<char*>(h);
    const int c = static_cast<int>(h->sizeClass);
    std::lock_guard<std::mutex> lock(mutex());
    --state().out;
    if (c == kLarge) {
      ASAN_UNPOISON_MEMORY_REGION(block, kHeader + h->asked + kTail);
      std::free(block);
      return;
    }
    ASAN_POISON_MEMORY_REGION(p, classBytes(c));
    state().spare[c].push(block);
  }

  __attribute__((no_sanitize("address"))) static void* resize(void* p, int n) {
    if (!p) return allocate(n);
    Header* h = headerOf(p);
    const std::size_t asked = static_cast<std::size_t>(n);
    const int c = static_cast<int>(h->sizeClass);
    if (c != kLarge && n > 0 && asked + kTail <= classBytes(c)) {
      ASAN_POISON_MEMORY_REGION(p, classBytes(c));
      ASAN_UNPOISON_MEMORY_REGION(p, asked);
      h->asked = asked;
      return p;
    }
    const std::size_t had = h->asked;  // read here: std::min would read it where the sanitizer looks
    void* q = allocate(n);
    if (!q) return nullptr;
    std::memcpy(q, p, had < asked ? had : asked);
    release(p);
    return q;
  }

  __attribute__((no_sanitize("address"))) static int sizeOf(void* p) {
    return p ? static_cast<int>(headerOf(p)->asked) : 0;
  }
  static int roundUp(int n) { return (n + 7) & ~7; }
  static int start(void*) { return SQLITE_OK; }
  static void stop(void*) {}
};

}  // namespace fuzzsupport
