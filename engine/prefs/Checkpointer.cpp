#include "engine/prefs/Checkpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/prefs/Sqlite.h"

namespace eng {

struct Checkpointer::Connection {
  sql::Db db;
};

std::unique_ptr<Checkpointer> Checkpointer::start(const std::filesystem::path& file) {
  auto c = std::make_unique<Connection>();
  if (!sql::open(file.string(), SQLITE_OPEN_READWRITE, c->db).ok()) return nullptr;
  sqlite3_busy_timeout(c->db.get(), 1000);
  // synchronous=FULL: the checkpoint syncs the log before copying it and the file after.
  if (!sql::exec(c->db.get(), "PRAGMA synchronous = FULL").ok()) return nullptr;
  auto out = std::unique_ptr<Checkpointer>(new Checkpointer(std::move(c)));
  out->thread_ = std::thread([p = out.get()] { p->run(); });
  return out;
}

Checkpointer::Checkpointer(std::unique_ptr<Connection> db) : db_(std::move(db)) {}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Checkpointer::wrote(std::uint64_t sequence) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sequence > wanted_) wanted_ = sequence;
  }
  wake_.notify_one();
}

void Checkpointer::waitSynced() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait_for(lock, std::chrono::seconds(5), [&] { return stop_ || synced_.load() >= wanted_; });
}

bool Checkpointer::checkpoint() {
  int logFrames = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  return rc == SQLITE_OK;
}

void Checkpointer::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || wanted_ > synced_.load(); });
    const bool stopping = stop_;
    const std::uint64_t target = wanted_;
    if (target > synced_.load()) {
      lock.unlock();
      const bool ok = checkpoint();
      lock.lock();
      if (ok) synced_.store(target, std::memory_order_release);
      done_.notify_all();
      // A checkpoint that could not run (the file busy for a moment) is tried again shortly;
      // the log it would have synced is not lost meanwhile, only not yet safe from a power cut.
      if (!ok && !stopping) wake_.wait_for(lock, std::chrono::milliseconds(5), [&] { return stop_; });
    }
    if (stopping) break;
  }
  done_.notify_all();
}

}  // namespace eng
