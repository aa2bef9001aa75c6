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
constexpr std::array<const char*, kPrefsSchemaVersion - 1> kUpgrades{};

// A failure while reading: a busy or locked file is most likely healthy and held by another
// run of the game, so it must not be moved aside.
StoreHealth failedReading(int code) {
  const int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM) return StoreHealth::Unwritable;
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
};

sql::Status readTables(sqlite3* db, Tables& out) {
  sql::Stmt stmt;
  if (auto s = sql::prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", stmt); !s.ok()) return s;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    out.any = true;
    if (name && std::string_view(name) == "meta") out.meta = true;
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

StoreCheck prepareStore(sqlite3* db, bool onDisk) {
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
  }

  if (onDisk) {
    // Settings of the connection; where the write-ahead log is unavailable the rollback journal
    // with synchronous=FULL is just as durable, only slower.
    std::string mode;
    sql::queryText(db, "PRAGMA journal_mode = WAL", mode);
    sql::exec(db, "PRAGMA synchronous = FULL");
  }

  StoreCheck check;
  sql::Status written;
  if (!tables.any) {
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
    if (!written.ok()) return fail(failedWriting(written.code), written.message);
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
