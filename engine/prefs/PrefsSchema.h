#pragma once
// The layout of the preferences file and the checks that run when one is opened.
//
// Layout version 1:
//   meta    (name TEXT PRIMARY KEY, value)     one row ('schema_version', <layout version>)
//   entries (key TEXT PRIMARY KEY, kind TEXT, value)
//     kind 'int'   value: INTEGER, a 32-bit signed integer
//     kind 'real'  value: INTEGER, the 32-bit IEEE pattern of the float (0 .. 2^32-1), so that
//                  every float, -0.0 and NaN included, reads back bit for bit
//     kind 'text'  value: TEXT, the bytes as written
// Layout version 2 adds:
//   entries_aside (key, kind, value, replaced_at)   values that a write of another kind, or over
//     a value this build cannot read, would have replaced; a trigger on entries fills it
// Keys compare byte for byte (SQLite's BINARY collation). A later layout must keep those three
// columns and their meaning, and add an upgrade step below, so that older builds and older files
// keep working.
#include <string>
#include <vector>

struct sqlite3;

namespace eng {

inline constexpr int kPrefsSchemaVersion = 2;

enum class StoreHealth {
  Ready,       // readable, writable, in the current layout
  Unreadable,  // damaged, not a database, or not a preferences file
  Unwritable,  // cannot be made or upgraded (read-only folder, full disk), or held by another run
};

struct StoreCheck {
  StoreHealth health = StoreHealth::Ready;
  std::string reason;              // why it is not Ready
  std::vector<std::string> notes;  // warnings worth passing on even when Ready
  bool created = false;            // the layout was just created in an empty database
  bool empty = false;              // the database holds no table at all (a new file)
  bool writeAheadLog = false;      // the connection writes through the write-ahead log
};

// Judges `db` without writing anything: it reads, it is intact, and it is a preferences file
// (or holds nothing). `version` gets the recorded layout version.
StoreCheck inspectStore(sqlite3* db, long long* version = nullptr);

// Makes `db` ready to hold preferences: checks that it reads and is intact, creates the layout in
// an empty database and upgrades an older one. For a file
// (`onDisk`) it also sets the connection's durability (see prepareStore's comments).
StoreCheck prepareStore(sqlite3* db, bool onDisk);

}  // namespace eng
