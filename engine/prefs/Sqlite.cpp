/*
 * Wraps SQLite's C calls so that handles close themselves and failures come back as a Status.
 * Messages are copied into it, because SQLite's own text lasts only until a later call on the
 * connection.
 */
#include "engine/prefs/Sqlite.h"

#include <sqlite3.h>

namespace eng::sql {

// The v2 close waits for statements still open, so a Stmt may outlive its Db.
void CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void FinalizeStmt::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

Status lastError(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  // A failure must not read as ok(): when the connection records no error, as after preparing
  // blank text, SQLITE_ERROR is used.
  return Status{code == SQLITE_OK ? SQLITE_ERROR : code, sqlite3_errmsg(db)};
}

Status open(const std::string& file, int flags, Db& db) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  db.reset(raw);  // a failed open still hands back a handle that must be closed
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(raw, 1);
    return {};
  }
  // Copied before the reset below closes the connection that owns the text.
  Status s{rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
  db.reset();
  return s;
}

Status prepare(sqlite3* db, std::string_view text, Stmt& stmt) {
  sqlite3_stmt* raw = nullptr;
  const int rc =
      sqlite3_prepare_v3(db, text.data(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  stmt.reset(raw);
  if (rc == SQLITE_OK && raw) return {};
  stmt.reset();
  return lastError(db);
}

Status exec(sqlite3* db, const char* text) {
  if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  return lastError(db);
}

Status queryText(sqlite3* db, const char* text, std::string& out) {
  out.clear();
  Stmt stmt;
  if (Status s = prepare(db, text, stmt); !s.ok()) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    if (const unsigned char* t = sqlite3_column_text(stmt.get(), 0))
      out.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
    return {};
  }
  if (rc == SQLITE_DONE) return {};
  return lastError(db);
}

}  // namespace eng::sql
