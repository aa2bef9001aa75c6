#pragma once
// The saved game in the browser: the preferences store's folder is kept in the page's
// IndexedDB (emscripten's IDBFS). The folder is read from IndexedDB before the game starts;
// after each batch of writes (the frame's) it is written back from the main loop, all of it
// in one IndexedDB transaction, so a tab closed during a sync keeps the previous state whole
// and loses at most the writes of that frame. One sync runs at a time; writes made during it
// go with the next.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

class WebStorage {
 public:
  // The folder the store lives in.
  static constexpr const char* kFolder = "/save";

  // Mounts the folder and reads it from IndexedDB; `ready` runs once that is done (with an
  // error text when the browser refused: the game then starts with what is in memory).
  static void load(std::function<void(const std::string& error)> ready);

  // After the frame's ticks: starts a sync when the store's write count has moved since the
  // last one.
  void afterFrame(std::uint64_t writeCount);
  // Syncs now, whatever was written (the page is being hidden or closed).
  void flush();

  std::uint64_t syncedWrites() const { return synced_; }
  int syncs() const { return syncs_; }
  int failures() const { return failures_; }
  bool syncing() const { return inFlight_; }

  // From the page, when a sync ends.
  void finished(bool ok);

 private:
  void start(std::uint64_t writeCount);
  std::uint64_t wanted_ = 0;   // write count the running sync carries
  std::uint64_t synced_ = 0;   // write count the last good sync carried
  std::uint64_t pending_ = 0;  // highest write count seen
  std::uint64_t failed_ = 0;   // write count a failed sync carried: tried again after a new write
  bool inFlight_ = false;
  bool forced_ = false;
  int syncs_ = 0;
  int failures_ = 0;
};

}  // namespace app
