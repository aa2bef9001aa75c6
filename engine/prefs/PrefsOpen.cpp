// Opening the store, and what happens when the file is missing, damaged or cannot be written.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

#include "engine/prefs/MoveAside.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsLocation.h"
#include "engine/prefs/PrefsSchema.h"

namespace eng {
namespace {

constexpr int kFileFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
constexpr const char* kMemoryOnly = "preferences are kept in memory for this session only";

std::string inQuotes(const std::filesystem::path& p) {
  const std::string s = p.string();
  std::string out;
  out.reserve(s.size() + 2);
  out.append(1, '"').append(s).append(1, '"');
  return out;
}

// A new file's name must reach the disk too, or a power cut could forget the whole file.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Prefs Prefs::inMemory() {
  Prefs p;
  sql::Db db;
  std::string error;
  // Only a lack of memory can stop this; the store then still keeps values in its unsaved list.
  if (sql::open(":memory:", kFileFlags, db).ok() && prepareStore(db.get(), false).health == StoreHealth::Ready)
    p.adopt(std::move(db), {}, error);
  return p;
}

Prefs Prefs::openDefault() {
  const std::filesystem::path path = defaultPrefsPath();
  if (!path.empty()) return open(path);
  Prefs p = inMemory();
  p.warn(std::string("no folder for saved data (neither XDG_DATA_HOME nor HOME is set); ") + kMemoryOnly);
  return p;
}

Prefs Prefs::open(const std::filesystem::path& path, Sync sync) {
  if (path.empty()) return inMemoryBecause("no preferences file was given");
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec)
    return inMemoryBecause("the folder for saved data " + inQuotes(path.parent_path()) + " could not be created (" +
                           ec.message() + ")");
  const auto type = std::filesystem::status(path, ec).type();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
    return inMemoryBecause("the preferences path " + inQuotes(path) + " is not a file");
  const bool existed = type == std::filesystem::file_type::regular;

  StoreLock::Outcome locked = StoreLock::Outcome::Unavailable;
  std::string lockError;
  StoreLock lock = StoreLock::take(path, locked, lockError);
  if (locked != StoreLock::Outcome::Taken) {
    // Two games writing one file would overwrite each other's progress: the second one plays
    // on a copy, and says so. A lock that cannot be taken at all (a folder in its place,
    // another user's file, a file system without locks) cannot keep another game off either,
    // so this game must not write the file.
    const std::string held = locked == StoreLock::Outcome::HeldElsewhere
                                 ? "another game is using the preferences file " + inQuotes(path)
                                 : "the lock file " + inQuotes(StoreLock::fileFor(path)) + " cannot be used (" +
                                       lockError +
                                       "), so another game may be using the "
                                       "preferences file " +
                                       inQuotes(path);
    return onACopy(path, existed, held);
  }

  // Judged before anything writes to it: a file found damaged is moved aside exactly as it was,
  // with its log, never first switched to another journal mode or merged with a log.
  if (existed) {
    const StoreCheck judged = judgeUntouched(path);
    if (judged.health == StoreHealth::Unreadable)
      return keepAsideAndStartFresh(path, judged.reason, std::move(lock), sync);
  }
  StoreCheck check;
  if (std::optional<Prefs> p = openForWriting(path, existed, lock, check, sync)) return std::move(*p);
  return notWritable(path, existed, check, std::move(lock), sync);
}

Prefs Prefs::inMemoryBecause(const std::string& why) {
  Prefs p = inMemory();
  p.warn(why + "; " + kMemoryOnly);
  return p;
}

Prefs Prefs::onACopy(const std::filesystem::path& path, bool existed, const std::string& held) {
  std::string copyError;
  if (existed)
    if (std::optional<Prefs> copy = memoryCopyOf(path, copyError)) {
      copy->warn(held + "; its values were loaded, but this game's changes are kept for this session only");
      return std::move(*copy);
    }
  return inMemoryBecause(held + "; starting with empty preferences");
}

std::optional<Prefs> Prefs::openForWriting(const std::filesystem::path& path, bool existed, StoreLock& lock,
                                           StoreCheck& check, Sync sync) {
  sql::Db db;
  if (sql::Status s = sql::open(path.string(), kFileFlags, db); !s.ok()) {
    // A file that is there but will not open cannot be read; a new one that cannot be made
    // means the folder cannot be written.
    check.health = existed ? StoreHealth::Unreadable : StoreHealth::Unwritable;
    check.reason = s.message;
    return std::nullopt;
  }
  check = prepareStore(db.get(), true);
  if (check.health != StoreHealth::Ready) return std::nullopt;
  Prefs p;
  std::string error;
  if (!p.adopt(std::move(db), path, error, check.writeAheadLog, sync)) {
    check.health = StoreHealth::Unreadable;
    check.reason = "not a preferences file (" + error + ")";
    return std::nullopt;
  }
  p.lock_ = std::move(lock);
  if (check.created) syncFolder(path.parent_path());
  for (const std::string& note : check.notes) p.warn("preferences file " + inQuotes(path) + ": " + note);
  return p;
}

Prefs Prefs::notWritable(const std::filesystem::path& path, bool existed, const StoreCheck& check, StoreLock lock,
                         Sync sync) {
  if (!existed)
    return inMemoryBecause("the preferences file " + inQuotes(path) + " could not be created (" + check.reason + ")");
  // Before calling the file damaged, read it the other way: a healthy file in a read-only
  // folder, or one another run holds, still loads, and is left where it is.
  std::string copyError;
  if (std::optional<Prefs> copy = memoryCopyOf(path, copyError)) {
    copy->warn("the preferences file " + inQuotes(path) + " cannot be written (" + check.reason +
               "); its values were loaded, but changes are kept for this session only");
    return std::move(*copy);
  }
  if (check.health == StoreHealth::Unwritable)
    return inMemoryBecause("the preferences file " + inQuotes(path) + " could not be opened (" + check.reason +
                           ") nor loaded (" + copyError + "); it is left as it is; starting with empty preferences");
  return keepAsideAndStartFresh(path, check.reason, std::move(lock), sync);
}

// Unreadable: keep the file out of the way, never overwrite it, and start empty.
Prefs Prefs::keepAsideAndStartFresh(const std::filesystem::path& path, const std::string& reason, StoreLock lock,
                                    Sync sync) {
  std::string error;
  const std::filesystem::path aside = moveAside(path, error);
  if (aside.empty()) {
    Prefs p = inMemory();
    p.warn("the preferences file " + inQuotes(path) + " could not be read (" + reason +
           ") and could not be moved aside (" + error + "); starting with empty preferences; " + kMemoryOnly);
    return p;
  }
  return openFresh(path,
                   "the preferences file " + inQuotes(path) + " could not be read (" + reason + "); it was kept as " +
                       inQuotes(aside) + " and the game starts with empty preferences",
                   std::move(lock), sync);
}

// A fresh store where a damaged file has just been moved away from; `keptAside` says so first.
Prefs Prefs::openFresh(const std::filesystem::path& path, std::string keptAside, StoreLock lock, Sync sync) {
  sql::Db db;
  StoreCheck check;
  if (sql::Status s = sql::open(path.string(), kFileFlags, db); !s.ok()) {
    check.health = StoreHealth::Unwritable;
    check.reason = s.message;
  } else {
    check = prepareStore(db.get(), true);
  }
  Prefs p;
  std::string error;
  if (check.health == StoreHealth::Ready && p.adopt(std::move(db), path, error, check.writeAheadLog, sync)) {
    p.lock_ = std::move(lock);
    if (check.created) syncFolder(path.parent_path());
    p.warn(std::move(keptAside));
    return p;
  }
  p = inMemory();
  p.warn(std::move(keptAside));
  p.warn("a new preferences file " + inQuotes(path) + " could not be made (" +
         (check.reason.empty() ? error : check.reason) + "); " + kMemoryOnly);
  return p;
}

namespace {

// Percent-escapes what SQLite's file names in URI form treat specially.
std::string uriPath(const std::filesystem::path& path) {
  std::string out;
  for (char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      out += '%';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

sql::Status copyInto(sqlite3* destination, sqlite3* source) {
  sqlite3_busy_timeout(source, 250);
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
  if (!backup) return sql::lastError(destination);
  sqlite3_backup_step(backup, -1);
  if (sqlite3_backup_finish(backup) != SQLITE_OK) return sql::lastError(destination);
  return {};
}

bool nonEmptyFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) > 0 && !ec;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const char* suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

}  // namespace

// The file judged by read-only connections. Alone, it is read as immutable: no lock, no
// companion file made, nothing written. With a log or a journal beside it, that would judge a
// file in the middle of a checkpoint or a rollback, which only its companion completes: it is
// read as a reader sees it then, which still writes nothing into either.
StoreCheck Prefs::judgeUntouched(const std::filesystem::path& path) {
  const bool companions = nonEmptyFile(withSuffix(path, "-wal")) || nonEmptyFile(withSuffix(path, "-journal"));
  sql::Db db;
  sql::Status s = companions
                      ? sql::open(path.string(), SQLITE_OPEN_READONLY, db)
                      : sql::open("file:" + uriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
  StoreCheck check;
  if (!s.ok()) {
    check.health = StoreHealth::Unwritable;  // not judged: the writable connection tries next
    check.reason = s.message;
    return check;
  }
  return inspectStore(db.get());
}

// A file's values copied into memory, read without writing anything next to it; none when the
// file cannot be read or is not a sound preferences file.
std::optional<Prefs> Prefs::memoryCopyOf(const std::filesystem::path& path, std::string& error) {
  sql::Db copy;
  sql::Status s = sql::open(":memory:", kFileFlags, copy);
  if (s.ok()) {
    sql::Db source;
    s = sql::open(path.string(), SQLITE_OPEN_READONLY, source);
    if (s.ok()) s = copyInto(copy.get(), source.get());
    if (!s.ok()) {
      // A file in the write-ahead-log mode needs companion files a read-only folder cannot hold;
      // read it as it stands on disk instead.
      sql::Db frozen;
      sql::Status again =
          sql::open("file:" + uriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, frozen);
      if (again.ok()) again = copyInto(copy.get(), frozen.get());
      if (again.ok()) s = again;
    }
  }
  if (!s.ok()) {
    error = s.message;
    return std::nullopt;
  }
  StoreCheck check = prepareStore(copy.get(), false);
  Prefs p;
  if (check.health != StoreHealth::Ready) {
    error = check.reason;
    return std::nullopt;
  }
  if (!p.adopt(std::move(copy), {}, error)) return std::nullopt;
  for (const std::string& note : check.notes) p.warn("preferences file " + inQuotes(path) + ": " + note);
  return p;
}

}  // namespace eng
