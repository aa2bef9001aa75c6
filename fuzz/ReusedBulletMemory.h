#pragma once
// Every scene makes a Bullet world, whose contact pools are megabytes allocated and written
// afresh. Under the sanitizer each such block is a new mapping whose pages fault in one by one,
// and that was most of a level fuzz target's time. Installed once, this keeps Bullet's large
// blocks for the next scene of the same size instead; Bullet is not instrumented anyway.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <map>

namespace fuzzsupport {

class ReusedBulletMemory {
 public:
  static void install() { btAlignedAllocSetCustom(&take, &give); }

 private:
  static constexpr std::size_t kLarge = 64 * 1024;
  static constexpr std::size_t kKeptPerSize = 8;
  // The block's size, in front of what Bullet sees (aligned as malloc aligns).
  static constexpr std::size_t kHeader = alignof(std::max_align_t);

  static std::multimap<std::size_t, void*>& spare() {
    static auto* blocks = new std::multimap<std::size_t, void*>;  // to the end of the process
    return *blocks;
  }
  static void* take(std::size_t size) {
    if (size >= kLarge)
      if (auto it = spare().find(size); it != spare().end()) {
        void* block = it->second;
        spare().erase(it);
        return static_cast<char*>(block) + kHeader;
      }
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + kHeader;
  }
  static void give(void* p) {
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    if (size >= kLarge && spare().count(size) < kKeptPerSize) spare().emplace(size, block);
    else std::free(block);
  }
};

}  // namespace fuzzsupport
