// Reading and writing values. Opening, and what happens to a bad file, is in PrefsOpen.cpp.
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <set>

#include "engine/Log.h"

namespace eng {
namespace {

// These strings are stored in the kind column and compared with it on reading, so changing one
// makes the rows already written under it undecodable: find() would warn and give the default.
constexpr std::string_view kInt = "int";
constexpr std::string_view kReal = "real";
constexpr std::string_view kText = "text";

// Leaves a statement ready for its next use, whatever way the call ends.
struct ResetAfterUse {
  // Declared before anything is bound, so its destructor runs on each return. The reset ends the
  // statement's hold on the database, and clearing the bindings drops pointers to text the
  // statement only borrowed.
  sqlite3_stmt* stmt;
  ~ResetAfterUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// A null pointer would bind SQL NULL; an empty view must still be the empty string.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the
  // step that uses it.
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

// The view points into SQLite's own memory and dies at the next step or reset, so callers copy it
// first. The text is fetched before its length because fetching may convert the value, and the
// length must be that of the result. SQL NULL gives an empty view.
std::string_view columnText(sqlite3_stmt* stmt, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))};
}

std::string inQuotes(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.append(1, '"').append(s).append(1, '"');
  return out;
}

}  // namespace

Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;

Prefs::~Prefs() {
  // Writes of a transaction never committed are dropped. A last chance for values whose write
  // failed; there is no one left to tell if it fails again.
  layers_.clear();
  std::string ignored;
  // This runs before the members are destroyed, so the connection and its statements are still
  // there to write with.
  if (!unsaved_.empty()) writeAll(unsaved_, ignored);
}

bool Prefs::adopt(sql::Db db, std::filesystem::path path, std::string& error, bool writeAheadLog, Sync sync) {
  sql::Stmt get, put;
  sql::Status s = sql::prepare(db.get(), "SELECT kind, value FROM entries WHERE key = ?1", get);
  if (s.ok())
    s = sql::prepare(db.get(),
                     "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     put);
  if (!s.ok()) {
    error = s.message;
    return false;
  }
  // Members are touched only once both statements have prepared, so a failure leaves this store as
  // it was.
  get_ = std::move(get);
  put_ = std::move(put);
  db_ = std::move(db);
  path_ = std::move(path);
  // Uses path_ because the parameter has already been moved from. The thread opens its own
  // connection to the same file.
  if (writeAheadLog && sync == Sync::Background) checkpoint_ = Checkpointer::start(path_);
  syncAtClose_ = writeAheadLog && sync == Sync::AtClose;
  return true;
}

std::uint64_t Prefs::syncedCount() const {
  if (checkpoint_) return checkpoint_->synced();
  return syncAtClose_ ? 0 : writes_;
}

// The wait gives up after five seconds and reports nothing; a caller that must know compares
// syncedCount() with writeCount().
void Prefs::waitUntilSynced() {
  if (checkpoint_) checkpoint_->waitSynced();
}

void Prefs::warnOnce(std::string_view key, std::string text) const {
  // One set serves each kind of warning, so a key already warned about for one reason stays silent
  // for another.
  if (warnedKeys_.count(key)) return;
  warnedKeys_.emplace(key);
  warn(std::move(text));
}

void Prefs::warnKind(std::string_view key, Value::Kind held, Value::Kind asked) const {
  auto name = [](Value::Kind k) {
    return k == Value::Kind::Int ? "an integer" : k == Value::Kind::Real ? "a real number" : "text";
  };
  warnOnce(key, "the preferences entry " + inQuotes(key) + " holds " + name(held) + ", not " + name(asked) +
                    "; using the default; the game's next write of it keeps the old value aside in the file");
}

void Prefs::setInt(std::string_view key, std::int32_t value) { set(key, Value{Value::Kind::Int, value, 0.0f, {}}); }
void Prefs::setFloat(std::string_view key, float value) { set(key, Value{Value::Kind::Real, 0, value, {}}); }
void Prefs::setString(std::string_view key, std::string_view value) {
  set(key, Value{Value::Kind::Text, 0, 0.0f, std::string(value)});
}

std::int32_t Prefs::getInt(std::string_view key, std::int32_t fallback) const {
  bool present = false;
  const auto v = find(key, present);
  // Kinds are never converted: a key holding the real 3.0 gives the fallback here, with a warning,
  // not 3. A missing key gives the fallback silently.
  if (v && v->kind != Value::Kind::Int) warnKind(key, v->kind, Value::Kind::Int);
  return v && v->kind == Value::Kind::Int ? v->integer : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
  bool present = false;
  const auto v = find(key, present);
  if (v && v->kind != Value::Kind::Real) warnKind(key, v->kind, Value::Kind::Real);
  return v && v->kind == Value::Kind::Real ? v->real : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
  bool present = false;
  auto v = find(key, present);
  if (v && v->kind != Value::Kind::Text) warnKind(key, v->kind, Value::Kind::Text);
  return v && v->kind == Value::Kind::Text ? std::move(v->text) : std::string(fallback);
}

// True also for a key whose value is too long or cannot be decoded, since find() reports presence
// apart from the value. A failed read counts as absent.
bool Prefs::hasKey(std::string_view key) const {
  bool present = false;
  find(key, present);
  return present;
}

std::vector<std::string> Prefs::keys() const {
  // The set merges the three sources, so a key both stored and pending appears once, and it gives
  // the byte order. Writes of open transactions are included.
  std::set<std::string> out;
  for (const auto& [key, value] : unsaved_) out.insert(key);
  for (const Values& layer : layers_)
    for (const auto& [key, value] : layer) out.insert(key);
  sql::Stmt all;
  if (db_ && sql::prepare(db_.get(), "SELECT key FROM entries", all).ok())
    while (sqlite3_step(all.get()) == SQLITE_ROW) out.emplace(columnText(all.get(), 0));
  return {out.begin(), out.end()};
}

std::vector<std::pair<std::string, std::string>> Prefs::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  // Goes through find() and not the typed getters, so no kind is asked for and none can mismatch.
  // A value find() cannot return is shown as "?".
  for (const std::string& key : keys()) {
    bool present = false;
    const std::optional<Value> v = find(key, present);
    std::string text = "?";
    if (v && v->kind == Value::Kind::Int) text = "int " + std::to_string(v->integer);
    else if (v && v->kind == Value::Kind::Real) text = "real " + std::to_string(std::bit_cast<std::uint32_t>(v->real));
    else if (v) text = "text " + v->text;
    out.emplace_back(key, std::move(text));
  }
  return out;
}

void Prefs::set(std::string_view key, Value value) {
  // The new value replaces the long one, so the key must be looked up again. If a transaction then
  // drops this write, the next find() simply meets the long value and marks the key again.
  if (auto it = oversized_.find(key); it != oversized_.end()) oversized_.erase(it);
  if (!layers_.empty()) {
    // Inside a transaction nothing reaches the file yet; a later write of the same key in the same
    // layer replaces the earlier one.
    layers_.back().insert_or_assign(std::string(key), std::move(value));
    return;
  }
  // Held in a map so that a refused write can be handed to keepUnsaved() whole.
  Values one;
  one.emplace(std::string(key), std::move(value));
  // Earlier failed writes go with this one: they may be a purchase's, which must land whole.
  if (!unsaved_.empty()) {
    storeTogether(std::move(one));
    return;
  }
  std::string error;
  if (put(key, one.begin()->second, error)) committed(1);
  else keepUnsaved(std::move(one), error);
}

void Prefs::committed(std::uint64_t count) {
  // The running total doubles as the sequence number the checkpointer waits for: after 3 writes, a
  // batch of 4 announces 7. Call it only once the rows are committed, or a checkpoint could count
  // them as synced too early.
  writes_ += count;
  if (checkpoint_) checkpoint_->wrote(writes_);
}

bool Prefs::put(std::string_view key, const Value& value, std::string& error) {
  sqlite3_stmt* stmt = put_.get();
  if (!stmt) {
    error = "the store is closed";
    return false;
  }
  if (probe_) probe_(key);
  ResetAfterUse reset{stmt};
  bindText(stmt, 1, key);
  switch (value.kind) {
    case Value::Kind::Int:
      bindText(stmt, 2, kInt);
      sqlite3_bind_int(stmt, 3, value.integer);
      break;
    case Value::Kind::Real:
      bindText(stmt, 2, kReal);
      // The float's bits are stored as an integer, so it reads back exactly, NaN included, which
      // SQLite would otherwise turn into NULL. 1.0f is stored as 1065353216; -0.0f is 2147483648,
      // past a signed 32-bit integer, hence the 64-bit bind.
      sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(value.real));
      break;
    case Value::Kind::Text:
      bindText(stmt, 2, kText);
      bindText(stmt, 3, value.text);
      break;
  }
  // Outside a transaction each statement commits on its own: once the step is done the value is
  // in the log (or, without one, on the disk).
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db_.get());
  return false;
}

// The newest value wins: open transactions from the innermost out, then failed writes, then the
// file. `present` set with no value returned means the key exists but cannot be read.
std::optional<Prefs::Value> Prefs::find(std::string_view key, bool& present) const {
  present = false;
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
    if (auto it = layer->find(key); it != layer->end()) {
      present = true;
      return it->second;
    }
  if (!unsaved_.empty())
    if (auto it = unsaved_.find(key); it != unsaved_.end()) {
      present = true;
      return it->second;
    }
  if (!oversized_.empty() && oversized_.count(key)) {
    present = true;
    return std::nullopt;
  }
  sqlite3_stmt* stmt = get_.get();
  if (!stmt) return std::nullopt;
  ResetAfterUse reset{stmt};
  bindText(stmt, 1, key);
  // SQLite refuses to hand over a value past the connection's length limit, so a huge text is
  // never copied out to the game. (SQLite still reads the whole row while its search compares
  // keys: the values live in the key's b-tree.) The row holds the key and the kind besides the
  // value.
  constexpr int kRowRoom = 64;
  // sqlite3_limit returns the previous limit, which is put back right after the step so that other
  // statements are not bound by this one. A 10-byte key gives 4096 + 64 + 10 = 4170.
  const int limit =
      sqlite3_limit(db_.get(), SQLITE_LIMIT_LENGTH, kMaxTextBytes + kRowRoom + static_cast<int>(key.size()));
  const int rc = sqlite3_step(stmt);
  sqlite3_limit(db_.get(), SQLITE_LIMIT_LENGTH, limit);
  if (rc == SQLITE_DONE) return std::nullopt;
  // The second test catches values that fit in the spare room: with that 10-byte key a 4100-byte
  // text passes the row limit but is still over 4096.
  if (rc == SQLITE_TOOBIG || (rc == SQLITE_ROW && sqlite3_column_bytes(stmt, 1) > kMaxTextBytes)) {
    present = true;
    oversized_.emplace(key);
    warnOnce(key, "the preferences entry " + inQuotes(key) + " holds a value longer than " +
                      std::to_string(kMaxTextBytes) + " bytes, starting " + inQuotes(prefixOf(key)) +
                      "; this build reads none that long; using the default");
    return std::nullopt;
  }
  if (rc != SQLITE_ROW) {
    // Not limited to once a key, unlike the warnings about bad values: each failed read is
    // reported, and `present` stays false.
    warn("could not read " + inQuotes(key) + " from the preferences file " + inQuotes(path_.string()) + " (" +
         sqlite3_errmsg(db_.get()) + "); using the default");
    return std::nullopt;
  }
  present = true;
  const std::string_view kind = columnText(stmt, 0);
  const int type = sqlite3_column_type(stmt, 1);
  // The kind and SQLite's own type must agree. The text is copied into the result before `reset`
  // releases the row.
  if (kind == kText && type == SQLITE_TEXT) return Value{Value::Kind::Text, 0, 0.0f, std::string(columnText(stmt, 1))};
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 n = sqlite3_column_int64(stmt, 1);
    // A number outside 32 bits is refused rather than cut short, and falls through to the warning
    // below.
    if (kind == kInt && n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
      return Value{Value::Kind::Int, static_cast<std::int32_t>(n), 0.0f, {}};
    if (kind == kReal && n >= 0 && n <= std::numeric_limits<std::uint32_t>::max())
      return Value{Value::Kind::Real, 0, std::bit_cast<float>(static_cast<std::uint32_t>(n)), {}};
  }
  warnOnce(key, "the preferences entry " + inQuotes(key) +
                    " holds a value this build cannot read; using the default; the game's next write of it keeps the "
                    "old value aside in the file");
  return std::nullopt;
}

std::string Prefs::prefixOf(std::string_view key) const {
  constexpr int kShown = 24;
  sql::Stmt stmt;
  std::string out;
  // The cast to BLOB makes substr count bytes, not characters, so at most 24 bytes come back. It
  // must run after find() has restored the length limit, since the value it reads is over it.
  if (!sql::prepare(db_.get(), "SELECT substr(CAST(value AS BLOB), 1, ?2) FROM entries WHERE key = ?1", stmt).ok())
    return out;
  bindText(stmt.get(), 1, key);
  sqlite3_bind_int(stmt.get(), 2, kShown);
  if (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt.get(), 0));
    const int n = sqlite3_column_bytes(stmt.get(), 0);
    // Shown as text a log line can hold: anything but printable ASCII becomes '?'.
    for (int i = 0; bytes && i < n; ++i) out += bytes[i] >= 0x20 && bytes[i] < 0x7f ? char(bytes[i]) : '?';
  }
  return out + "...";
}

void Prefs::warn(std::string text) const {
  warnings_.push_back(std::move(text));
  if (log_) {
    log_->warn(warnings_.back());
    // Everything before reported_ has been logged. reportTo() catches up when a log is attached,
    // so the new warning is the only one outstanding here.
    reported_ = warnings_.size();
  }
}

void Prefs::reportTo(Log* log) {
  log_ = log;
  if (!log_) return;
  // Continues from where logging stopped: a log attached after a detached spell gets the warnings
  // made meanwhile, not those an earlier log already had.
  for (; reported_ < warnings_.size(); ++reported_) log_->warn(warnings_[reported_]);
}

}  // namespace eng
