/*
 * Copies the preferences folder to and from the page's storage, one sync at a time, with the page
 * reporting back through the two exported functions. Globals hold who is waiting for each answer.
 */
#include "app/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "app/web/PageCalls.h"
namespace app {

namespace {

std::function<void(const std::string&)>* gReady = nullptr;
WebStorage* gSyncing = nullptr;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_storage_loaded(const char* error) {
  if (!gReady) return;
  auto ready = std::move(*gReady);
  delete gReady;
  // Cleared before the call, so ready may itself start another load.
  gReady = nullptr;
  ready(error ? std::string(error) : std::string());
}

EMSCRIPTEN_KEEPALIVE void web_storage_synced(int ok) {
  if (WebStorage* s = std::exchange(gSyncing, nullptr)) s->finished(ok != 0);
}
}

void WebStorage::load(std::function<void(const std::string&)> ready) {
  gReady = new std::function<void(const std::string&)>(std::move(ready));
  web_storage_mount(kFolder);
}

void WebStorage::afterFrame(std::uint64_t writeCount) {
  if (writeCount > pending_) pending_ = writeCount;
  // After a sync of count 7 fails, 7 starts nothing more, but 8 or a flush does. A flush during a
  // sync leaves forced_ set, so the first frame after it ends starts another.
  if (!inFlight_ && ((pending_ > synced_ && pending_ > failed_) || forced_)) start(pending_);
}

void WebStorage::flush() {
  forced_ = true;
  if (!inFlight_) start(pending_);
}

void WebStorage::start(std::uint64_t writeCount) {
  inFlight_ = true;
  forced_ = false;
  wanted_ = writeCount;
  gSyncing = this;
  web_storage_sync();
}

void WebStorage::finished(bool ok) {
  inFlight_ = false;
  ++syncs_;
  if (ok) {
    synced_ = wanted_;
  } else {
    ++failures_;
    failed_ = wanted_;  // tried again with the next write
  }
}

}  // namespace app
