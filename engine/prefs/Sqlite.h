#pragma once
// Owning handles for an SQLite connection and a prepared statement, and the few helpers the
// preferences store needs. Only the store's own sources include <sqlite3.h>.
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sql {

struct CloseDb {
  void operator()(sqlite3* db) const;
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const;
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// The outcome of one call into SQLite: its result code and, on failure, its message.
struct Status {
  int code = 0;
  std::string message;
  bool ok() const { return code == 0; }
};

// Opens `file` with the given SQLITE_OPEN_* flags; on failure `db` is empty.
Status open(const std::string& file, int flags, Db& db);
// Prepares one statement; on failure `stmt` is empty.
Status prepare(sqlite3* db, std::string_view text, Stmt& stmt);
// Runs statements that return no rows of interest.
Status exec(sqlite3* db, const char* text);
// Runs a statement whose first row's first column is text; `out` gets it ("" when no row).
Status queryText(sqlite3* db, const char* text, std::string& out);
// The connection's last error.
Status lastError(sqlite3* db);

}  // namespace eng::sql
