#include "engine/prefs/PrefsSchema.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

#include "engine/prefs/Sqlite.h"

namespace eng {
namespace {

// Layout 1, exactly as the first release wrote it; later layouts are reached by the upgrade steps,
// so a new file and an old one take the same road.
constexpr const char* kCreateLayout =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE meta (name TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "INSERT INTO meta (name, value) VALUES ('schema_version', 1);"
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "COMMIT;";

// kUpgrades[i] turns layout i+1 into layout i+2; each runs inside the upgrade's transaction.
constexpr std::array<const char*, kPrefsSchemaVersion - 1> kUpgrades{
    // 1 -> 2: a value about to be replaced by one of another kind, or that this build cannot
    // read, is copied aside first, so a hand edit or a damaged entry is never lost to a write.
    "CREATE TABLE entries_aside (key TEXT NOT NULL, kind TEXT NOT NULL, value,"
    " replaced_at TEXT NOT NULL DEFAULT (datetime('now')));"
    "CREATE TRIGGER keep_unreadable_aside BEFORE UPDATE ON entries"
    " WHEN old.kind IS NOT new.kind OR typeof(old.value) IS NOT typeof(new.value)"
    " OR (old.kind = 'int' AND old.value NOT BETWEEN -2147483648 AND 2147483647)"
    " OR (old.kind = 'real' AND old.value NOT BETWEEN 0 AND 4294967295)"
    " BEGIN INSERT INTO entries_aside (key, kind, value) VALUES (old.key, old.kind, old.value); END;",
};

// A failure while reading: a busy or locked file is most likely healthy and held by another
// run of the game, so it must not be moved aside.
StoreHealth failedReading(int code) {
  const int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM) return StoreHealth::Unwritable;
  // A read-only connection that needs to recover the file (a hot journal) or to make the log's
  // index beside it cannot judge it; the writable connection will.
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) return StoreHealth::Unwritable;
  return StoreHealth::Unreadable;
}

StoreHealth failedWriting(int code) {
  const int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return StoreHealth::Unreadable;
  return StoreHealth::Unwritable;
}

StoreCheck fail(StoreHealth health, std::string reason) {
  StoreCheck c;
  c.health = health;
  c.reason = std::move(reason);
  return c;
}

struct Tables {
  bool any = false;
  bool meta = false;
  bool entries = false;
};

sql::Status readTables(sqlite3* db, Tables& out) {
  sql::Stmt stmt;
  if (auto s = sql::prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", stmt); !s.ok()) return s;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    out.any = true;
    if (name && std::string_view(name) == "meta") out.meta = true;
    if (name && std::string_view(name) == "entries") out.entries = true;
  }
  return rc == SQLITE_DONE ? sql::Status{} : sql::lastError(db);
}

// The layout version recorded in `meta`; 0 when the row is missing or not a positive integer.
sql::Status readVersion(sqlite3* db, sqlite3_int64& version) {
  version = 0;
  sql::Stmt stmt;
  if (auto s = sql::prepare(db, "SELECT value FROM meta WHERE name = 'schema_version'", stmt); !s.ok()) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW && sqlite3_column_type(stmt.get(), 0) == SQLITE_INTEGER)
    version = sqlite3_column_int64(stmt.get(), 0);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) return {};
  return sql::lastError(db);
}

sql::Status upgrade(sqlite3* db, int from) {
  if (auto s = sql::exec(db, "BEGIN IMMEDIATE"); !s.ok()) return s;
  for (int v = from; v < kPrefsSchemaVersion; ++v) {
    if (auto s = sql::exec(db, kUpgrades[static_cast<std::size_t>(v - 1)]); !s.ok()) {
      sql::exec(db, "ROLLBACK");
      return s;
    }
  }
  const std::string stamp =
      "UPDATE meta SET value = " + std::to_string(kPrefsSchemaVersion) + " WHERE name = 'schema_version'";
  if (auto s = sql::exec(db, stamp.c_str()); !s.ok()) {
    sql::exec(db, "ROLLBACK");
    return s;
  }
  if (auto s = sql::exec(db, "COMMIT"); !s.ok()) {
    sql::exec(db, "ROLLBACK");
    return s;
  }
  return {};
}

}  // namespace

StoreCheck inspectStore(sqlite3* db, long long* versionOut) {
  // Another run of the game may be in the middle of a write; wait for it briefly.
  sqlite3_busy_timeout(db, 250);

  Tables tables;
  if (auto s = readTables(db, tables); !s.ok()) return fail(failedReading(s.code), s.message);
  std::string integrity;
  if (auto s = sql::queryText(db, "PRAGMA quick_check", integrity); !s.ok())
    return fail(failedReading(s.code), s.message);
  if (integrity != "ok") return fail(StoreHealth::Unreadable, "damaged: " + integrity);

  sqlite3_int64 version = 0;
  if (tables.any) {
    if (!tables.meta) return fail(StoreHealth::Unreadable, "not a preferences file");
    if (auto s = readVersion(db, version); !s.ok()) return fail(failedReading(s.code), s.message);
    if (version < 1) return fail(StoreHealth::Unreadable, "no layout version recorded");
    if (!tables.entries) return fail(StoreHealth::Unreadable, "not a preferences file (no entries table)");
  }
  if (versionOut) *versionOut = version;
  StoreCheck check;
  check.empty = !tables.any;
  return check;
}

StoreCheck prepareStore(sqlite3* db, bool onDisk) {
  sqlite3_int64 version = 0;
  StoreCheck check = inspectStore(db, &version);
  if (check.health != StoreHealth::Ready) return check;

  if (onDisk) {
    // Each commit is written to the log before the call returns, so it survives the game being
    // killed; the log is synced to the disk, against a power cut, by the store's background
    // checkpoint, not on the main thread (see Prefs.h). Where the write-ahead log is unavailable
    // the rollback journal with synchronous=FULL is durable at once, only slower.
    std::string mode;
    sql::queryText(db, "PRAGMA journal_mode = WAL", mode);
    if (mode == "wal") {
      sql::exec(db, "PRAGMA synchronous = NORMAL");
      sql::exec(db, "PRAGMA wal_autocheckpoint = 0");
    } else {
      sql::exec(db, "PRAGMA synchronous = FULL");
    }
    check.writeAheadLog = mode == "wal";
  }

  sql::Status written;
  if (check.empty) {
    written = sql::exec(db, kCreateLayout);
    if (!written.ok()) {
      sql::exec(db, "ROLLBACK");
      return fail(failedWriting(written.code), written.message);
    }
    check.created = true;
    version = 1;
  }
  if (version < kPrefsSchemaVersion) {
    written = upgrade(db, static_cast<int>(version));
    // An older file on a full disk still reads, and its writes fail and are kept for the
    // session like any other; the upgrade is tried again at the next start.
    if (!written.ok() && (check.created || failedWriting(written.code) == StoreHealth::Unreadable))
      return fail(failedWriting(written.code), written.message);
  } else if (version > kPrefsSchemaVersion) {
    check.notes.push_back("written by a newer version of the game (layout " + std::to_string(version) +
                          ", this build knows up to " + std::to_string(kPrefsSchemaVersion) +
                          "); using its values as they are");
  }
  // A file that reads but cannot be written (read-only folder, full disk) shows at the first
  // write, which keeps its value for the session: nothing is written here just to find out.
  return check;
}

}  // namespace eng
