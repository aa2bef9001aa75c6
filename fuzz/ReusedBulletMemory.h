#pragma once
// Every scene makes a Bullet world, whose contact pools are megabytes allocated and written
// afresh. Under the sanitizer each such block is a new mapping whose pages fault in one by one,
// and that was most of a level fuzz target's time. Installed once, this keeps Bullet's large
// blocks for the next scene of the same size instead; Bullet is not instrumented anyway.
//
// Bullet clears every block it allocates (for the memory sanitizer's sake, its source says). A
// target whose scenes are never stepped may be handed a kept block as the last scene left it
// (Clearing::FreshOnly): a world's pools thread their free lists through every element when they
// are made, and clearing them for every scene was a sixth of the time of a load. A target that
// plays its scenes has every block cleared, as Bullet does.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

namespace fuzzsupport {

class ReusedBulletMemory {
 public:
  enum class Clearing { All, FreshOnly };
  static void install(Clearing clearing = Clearing::All) {
    clearAll() = clearing == Clearing::All;
    btAlignedAllocSetCustomAligned(&takeAligned, &giveAligned);
  }

 private:
  static constexpr std::size_t kLarge = 64 * 1024;
  static constexpr std::size_t kKeptPerSize = 8;
  // The block's size, in front of what is handed out (aligned as malloc aligns).
  static constexpr std::size_t kHeader = alignof(std::max_align_t);

  static bool& clearAll() {
    static bool all = true;
    return all;
  }
  static std::multimap<std::size_t, void*>& spare() {
    static auto* blocks = new std::multimap<std::size_t, void*>;  // to the end of the process
    return *blocks;
  }
  static void* take(std::size_t size, bool& reused) {
    reused = false;
    if (size >= kLarge)
      if (auto it = spare().find(size); it != spare().end()) {
        void* block = it->second;
        spare().erase(it);
        reused = true;
        return static_cast<char*>(block) + kHeader;
      }
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + kHeader;
  }
  static void give(void* p) {
    char* block = static_cast<char*>(p) - kHeader;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    if (size >= kLarge && spare().count(size) < kKeptPerSize) spare().emplace(size, block);
    else std::free(block);
  }
  // As Bullet's own aligned allocation: the block's start just in front of what Bullet sees.
  static void* takeAligned(std::size_t size, int alignment) {
    const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : 1;
    bool reused = false;
    auto* raw = static_cast<char*>(take(size + sizeof(void*) + align - 1, reused));
    if (!raw) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(raw + sizeof(void*));
    auto* aligned = reinterpret_cast<char*>((at + align - 1) / align * align);
    reinterpret_cast<void**>(aligned)[-1] = raw;
    if (!reused || clearAll()) std::memset(aligned, 0, size);
    return aligned;
  }
  static void giveAligned(void* p) {
    if (p) give(reinterpret_cast<void**>(p)[-1]);
  }
};

}  // namespace fuzzsupport
