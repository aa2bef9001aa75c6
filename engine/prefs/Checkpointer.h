#pragma once
// The store's background sync. A write on the main thread only appends to the write-ahead log
// (it then survives the game being killed); this thread, on its own connection, copies the log
// into the file with a checkpoint, which syncs the log and then the file to the disk, so the
// write also survives a power cut a few milliseconds later. The main thread never waits for
// the disk.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class Checkpointer {
 public:
  // Null when the file cannot be opened a second time; the store then syncs nothing itself and
  // SQLite's own checkpoints at close still apply.
  static std::unique_ptr<Checkpointer> start(const std::filesystem::path& file);
  ~Checkpointer();  // one last checkpoint, then the thread ends

  // The main thread has committed write number `sequence` (counting from 1).
  void wrote(std::uint64_t sequence);
  // The highest write number known to be synced to the disk.
  std::uint64_t synced() const { return synced_.load(std::memory_order_acquire); }
  // Waits until every write so far is synced (tests, and the store's close).
  void waitSynced();

 private:
  struct Connection;
  explicit Checkpointer(std::unique_ptr<Connection> db);
  void run();
  bool checkpoint();

  std::unique_ptr<Connection> db_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::uint64_t wanted_ = 0;
  std::atomic<std::uint64_t> synced_{0};
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng
