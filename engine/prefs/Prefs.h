#pragma once
// The preferences store: integer, real and text values by key, kept in one SQLite file.
//
// Keys are case-sensitive and compared byte for byte (UTF-8). Each key holds one value of one
// kind; writing another kind replaces it, and the replaced value is kept aside in the file.
// Reading a missing key gives the caller's default; so does reading a key holding another kind,
// or a text longer than kMaxTextBytes (refused, never copied out: a damaged or hostile file must
// not cost the game its memory; SQLite itself still reads such a row whole where a key lookup
// meets it, since the values live in the key's b-tree), with a warning given once a session for
// each key.
//
// Durability: when a write returns, it is in the file's write-ahead log, so it survives the
// game being killed or crashing; a background thread syncs the log to the disk a moment later
// (checkpointing), so it also survives a power cut from then on. The main thread never waits
// for the disk. Where the log is unavailable each write is synced before it returns.
//
// One game at a time: a second game opening a file that another one holds loads its values into
// memory and says so; its changes last for its session only.
//
// Opening never fails, and never loses what a file holds:
//  - a missing file starts an empty store;
//  - a damaged file, or one that is not a preferences file, is renamed next to itself with the
//    suffix ".corrupt" (never replacing an earlier copy) and the store starts empty;
//  - a file that reads but cannot be opened for writing (read-only folder) is loaded into memory;
//  - when nothing else works the store lives in memory.
// Each of these is reported as a warning. A write that fails later (full disk) keeps its value
// for this session, where reads see it, and is retried with the next write.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/Checkpointer.h"
#include "engine/prefs/PrefsSchema.h"
#include "engine/prefs/Sqlite.h"
#include "engine/prefs/StoreLock.h"

namespace eng {

class Log;

class Prefs {
 public:
  // The longest text value read; the game's own texts are a few bytes.
  static constexpr int kMaxTextBytes = 4096;

  // When a store in a file syncs its write-ahead log to the disk.
  enum class Sync {
    Background,  // a moment after each write, on a thread of the store's own (the game)
    AtClose,     // only when the store closes, with no thread: for tools and fuzzing that open
                 // stores by the thousand; a write still survives the program being killed, but
                 // a power cut only once the store has closed
  };
  // The store in `path` (its folder is created when missing).
  static Prefs open(const std::filesystem::path& path, Sync sync = Sync::Background);
  // The store in the user's data folder (see PrefsLocation.h).
  static Prefs openDefault();
  // A store that keeps nothing once it is gone.
  static Prefs inMemory();

  Prefs(Prefs&&) noexcept;
  Prefs& operator=(Prefs&&) noexcept;
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs();

  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Writes that belong together (a purchase's item, its flags and counts, its gold). Those made
  // while a Transaction is open reach the store together, in one SQLite transaction, when it
  // commits, or not at all: a game killed before the commit has none of them, one killed after
  // it has all. Reads see them at once. A Transaction ended without commit() drops its writes.
  // One opened inside another joins it: its commit hands its writes on to the outer one, its
  // end without a commit drops only its own. A commit the file refuses (a full disk) keeps the
  // writes for this session, as any failed write is kept, and retries them all together with
  // the next write.
  class Transaction {
   public:
    explicit Transaction(Prefs& prefs);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // True once the writes are stored (for an inner one: handed on to the outer one).
    bool commit();

   private:
    Prefs& prefs_;
    std::size_t depth_;
    bool open_ = true;
  };
  bool inTransaction() const { return !layers_.empty(); }

  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool hasKey(std::string_view key) const;
  // Every stored key, in byte order.
  std::vector<std::string> keys() const;
  // Every stored key with its kind and value as text ("int 3", "real " and the float's bits,
  // "text ..."), in byte order; reading them so warns about nothing.
  std::vector<std::pair<std::string, std::string>> entries() const;

  // The file the values are saved to; empty when they live in memory only.
  const std::filesystem::path& path() const { return path_; }
  bool savesToDisk() const { return !path_.empty(); }
  // Values whose write failed; kept for this session and retried with the next write.
  std::size_t unsavedCount() const { return unsaved_.size(); }
  // Writes made so far, and how many of them are synced to the disk, safe from a power cut too
  // (with Sync::AtClose, none before the store closes).
  std::uint64_t writeCount() const { return writes_; }
  std::uint64_t syncedCount() const;
  // Waits for the background sync to reach every write so far (tests and measurements); at once
  // with Sync::AtClose.
  void waitUntilSynced();

  // A warning about the value stored under `key`, given once a session for each key (a value
  // read in every scene would repeat it), as the store's own warnings are.
  void warnOnce(std::string_view key, std::string text) const;

  // For tests that kill the game at a chosen write: runs just before each value's row is written
  // to the file (with its key) and just before each commit of several writes at once (with an
  // empty key). Null removes it.
  void setWriteProbe(std::function<void(std::string_view key)> probe) { probe_ = std::move(probe); }

  // Every warning so far (opening problems, failed writes), oldest first.
  const std::vector<std::string>& warnings() const { return warnings_; }
  // Also writes the warnings to `log`: those so far at once, later ones as they happen. The log
  // must stay alive while the store is used (the destructor never writes to it); null detaches.
  void reportTo(Log* log);

 private:
  // One stored value; only the member of its kind is meaningful.
  struct Value {
    enum class Kind : std::uint8_t { Int, Real, Text };
    Kind kind = Kind::Int;
    std::int32_t integer = 0;
    float real = 0.0f;
    std::string text;
  };

  Prefs() = default;
  // Takes a connection that prepareStore() found ready; false when its statements do not prepare.
  // `writeAheadLog`: the connection writes through the log, which `sync` says when to sync.
  bool adopt(sql::Db db, std::filesystem::path path, std::string& error, bool writeAheadLog = false,
             Sync sync = Sync::Background);
  using Values = std::map<std::string, Value, std::less<>>;

  void set(std::string_view key, Value value);
  // One row written; outside an SQLite transaction it commits on its own.
  bool put(std::string_view key, const Value& value, std::string& error);
  // `values` with the unsaved ones before them, in one SQLite transaction; kept unsaved when
  // the file refuses them.
  bool storeTogether(Values values);
  bool writeAll(const Values& values, std::string& error);
  void keepUnsaved(Values values, const std::string& error);
  void committed(std::uint64_t count);
  // The stored value, or none when the key is missing or its row cannot be decoded.
  std::optional<Value> find(std::string_view key, bool& present) const;
  void warn(std::string text) const;
  // The first bytes of a value too long to read, for a warning.
  std::string prefixOf(std::string_view key) const;
  // Reading a key that holds another kind of value than asked for.
  void warnKind(std::string_view key, Value::Kind held, Value::Kind asked) const;

  static Prefs openFresh(const std::filesystem::path& path, std::string keptAside, StoreLock lock, Sync sync);
  static Prefs keepAsideAndStartFresh(const std::filesystem::path& path, const std::string& reason, StoreLock lock,
                                      Sync sync);
  static StoreCheck judgeUntouched(const std::filesystem::path& path);
  static std::optional<Prefs> memoryCopyOf(const std::filesystem::path& path, std::string& error);
  // The steps of open(): an empty store in memory that says `why`; the file's values on a copy
  // in memory when another game may hold it; the file opened for writing, taking `lock`, or
  // none with `check` saying why; what is left when it cannot be written.
  static Prefs inMemoryBecause(const std::string& why);
  static Prefs onACopy(const std::filesystem::path& path, bool existed, const std::string& held);
  static std::optional<Prefs> openForWriting(const std::filesystem::path& path, bool existed, StoreLock& lock,
                                             StoreCheck& check, Sync sync);
  static Prefs notWritable(const std::filesystem::path& path, bool existed, const StoreCheck& check, StoreLock lock,
                           Sync sync);

  StoreLock lock_;
  sql::Db db_;
  std::unique_ptr<Checkpointer> checkpoint_;  // after db_: stops before the connection closes
  std::uint64_t writes_ = 0;
  bool syncAtClose_ = false;  // a log left unsynced until the connection closes
  mutable std::set<std::string, std::less<>> warnedKeys_;
  // Keys found holding a text too long to read, so that later reads skip them at once.
  mutable std::set<std::string, std::less<>> oversized_;
  sql::Stmt get_;
  sql::Stmt put_;
  std::filesystem::path path_;
  Values unsaved_;
  // The writes of the open transactions, the innermost last.
  std::vector<Values> layers_;
  std::function<void(std::string_view)> probe_;
  bool failing_ = false;
  mutable std::vector<std::string> warnings_;
  mutable std::size_t reported_ = 0;
  Log* log_ = nullptr;
};

}  // namespace eng
