// Writes that reach the store together or not at all: a Transaction's, and the failed writes
// retried with the next one.
#include <sqlite3.h>

#include "engine/prefs/Prefs.h"

namespace eng {
namespace {

std::string inQuotes(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.append(1, '"').append(s).append(1, '"');
  return out;
}

// Ends an SQLite transaction that did not commit; one SQLite rolled back itself is already over.
void rollBack(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) sql::exec(db, "ROLLBACK");
}

}  // namespace

Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs), depth_(prefs.layers_.size() + 1) {
  prefs.layers_.emplace_back();
}

Prefs::Transaction::~Transaction() {
  if (open_ && prefs_.layers_.size() >= depth_) prefs_.layers_.resize(depth_ - 1);
}

bool Prefs::Transaction::commit() {
  if (!open_ || prefs_.layers_.size() < depth_) return false;
  open_ = false;
  // An inner transaction still open here never committed: its writes go.
  prefs_.layers_.resize(depth_);
  Values mine = std::move(prefs_.layers_.back());
  prefs_.layers_.pop_back();
  if (!prefs_.layers_.empty()) {
    for (auto& [key, value] : mine) prefs_.layers_.back().insert_or_assign(key, std::move(value));
    return true;
  }
  if (mine.empty()) return true;
  return prefs_.storeTogether(std::move(mine));
}

bool Prefs::storeTogether(Values values) {
  Values all = std::move(unsaved_);
  unsaved_.clear();
  for (auto& [key, value] : values) all.insert_or_assign(key, std::move(value));
  std::string error;
  if (writeAll(all, error)) {
    failing_ = false;
    return true;
  }
  keepUnsaved(std::move(all), error);
  return false;
}

bool Prefs::writeAll(const Values& values, std::string& error) {
  if (values.empty()) return true;
  if (!db_) {
    error = "the store is closed";
    return false;
  }
  if (values.size() == 1) {
    if (!put(values.begin()->first, values.begin()->second, error)) return false;
    committed(1);
    return true;
  }
  if (sql::Status s = sql::exec(db_.get(), "BEGIN IMMEDIATE"); !s.ok()) {
    error = s.message;
    return false;
  }
  for (const auto& [key, value] : values)
    if (!put(key, value, error)) {
      rollBack(db_.get());
      return false;
    }
  if (probe_) probe_({});
  if (sql::Status s = sql::exec(db_.get(), "COMMIT"); !s.ok()) {
    error = s.message;
    rollBack(db_.get());
    return false;
  }
  committed(values.size());
  return true;
}

void Prefs::keepUnsaved(Values values, const std::string& error) {
  if (!failing_ && !values.empty())
    warn("could not save " + inQuotes(values.begin()->first) + " to the preferences file " + inQuotes(path_.string()) +
         " (" + error + "); it and later changes are kept for this session and saved as soon as writing works again");
  failing_ = true;
  for (auto& [key, value] : values) unsaved_.insert_or_assign(key, std::move(value));
}

}  // namespace eng
