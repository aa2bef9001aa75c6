// A preferences file (and, when the input says so, its write-ahead log) from anywhere: opened as
// the game opens its store, every key the game uses read, one value written, closed.
//
// Input: byte 0 holds flags; with bit 0 set, bytes 1..4 give the length of the file (little
// endian) and what follows it is the log "<file>-wal". Otherwise the rest is the file alone.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "fuzz/SqliteMemory.h"

namespace {

namespace fs = std::filesystem;

// In memory where the machine has a file system there (/dev/shm): the store syncs its files,
// which on a disk would cost the fuzzer most of its time, and the disk's wear. Kept from one
// input to the next, removed when the run ends (a crash leaves it, with the input's files).
const fs::path& folder() {
  static const fs::path dir = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("warrior-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(made, ec);
    return made;
  }();
  static const bool removedAtExit = (std::atexit([] {
                                       std::error_code ec;
                                       fs::remove_all(dir, ec);
                                     }),
                                     true);
  (void)removedAtExit;
  return dir;
}

// Everything an input left in the folder, but the lock file, which the next one takes again.
void clearFolder(const fs::path& keep) {
  std::error_code ec;
  for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path() != keep) fs::remove_all(it->path(), ec);
}

void write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// SQLite's own file system, without what only matters between programs or for a disk. One
// connection at a time reads or writes a store's file here (the store opens them one after the
// other, on this thread, and holds the store's lock file meanwhile), so SQLite's locks on the
// file and on the log's index, which cost a hundred system calls an input, are granted without
// asking the kernel; a sync returns at once, the files being in memory anyway; and a file
// another connection holds would be retried at once rather than after a sleep (the store waits
// up to 250 ms). What is tested here is what the store makes of a file's contents.
int noSleep(sqlite3_vfs*, int microseconds) { return microseconds; }
int granted(sqlite3_file*, int) { return SQLITE_OK; }
int noneReserved(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
int grantedShm(sqlite3_file*, int, int, int) { return SQLITE_OK; }
int synced(sqlite3_file*, int) { return SQLITE_OK; }

sqlite3_vfs& base() {
  static sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
  return *v;
}

// The file's own methods, with the above in place of locking and syncing; one copy for each
// table SQLite's file system hands out.
const sqlite3_io_methods* quickMethods(const sqlite3_io_methods* real) {
  static std::vector<std::pair<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>>> made;
  for (const auto& [from, to] : made)
    if (from == real) return to.get();
  auto quick = std::make_unique<sqlite3_io_methods>(*real);
  quick->xLock = &granted;
  quick->xUnlock = &granted;
  quick->xCheckReservedLock = &noneReserved;
  quick->xSync = &synced;
  if (quick->iVersion >= 2) quick->xShmLock = &grantedShm;
  made.emplace_back(real, std::move(quick));
  return made.back().second.get();
}

int quickOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = base().xOpen(&base(), name, file, flags, outFlags);
  if (rc == SQLITE_OK && file->pMethods) file->pMethods = quickMethods(file->pMethods);
  return rc;
}

void installQuickVfs() {
  static sqlite3_vfs quick = [] {
    sqlite3_vfs v = base();
    v.zName = "warrior-fuzz-quick";
    v.xOpen = &quickOpen;
    v.xSleep = &noSleep;
    return v;
  }();
  sqlite3_vfs_register(&quick, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::SqliteMemory::install();
  // Each connection is used by one thread at a time (the store opens them one after the other,
  // on the fuzzer's thread): SQLite need not lock each of them, nor count its memory.
  sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  installQuickVfs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path file = folder() / "prefs.sqlite";
  clearFolder(fs::path(file) += ".lock");
  const bool withLog = data[0] & 1;
  std::size_t mainSize = size - 1;
  const std::uint8_t* body = data + 1;
  if (withLog && size >= 5) {
    const std::size_t asked =
        std::size_t(data[1]) | std::size_t(data[2]) << 8 | std::size_t(data[3]) << 16 | std::size_t(data[4]) << 24;
    body = data + 5;
    mainSize = std::min(asked, size - 5);
    write(fs::path(file) += "-wal", body + mainSize, size - 5 - mainSize);
  }
  write(file, body, mainSize);
  {
    // Synced at close: a thread started and joined for every input was a quarter of its time.
    eng::Prefs prefs = eng::Prefs::open(file, eng::Prefs::Sync::AtClose);
    for (const char* key : {"Gold", "Level", "Ot", "\xC4\xB0ksir", "M\xC4\xB1zrak", "Tekseferlik", "CurrentWeapon",
                            "Envanteraxe", "Envanter1", "Envanter2", "Envanter3", "Envanter4"})
      (void)prefs.getInt(key);
    for (const char* key : {"Purchase0", "Purchase1", "Purchase3", "Purchase4"}) (void)prefs.getFloat(key);
    (void)prefs.getString("Quality");
    (void)prefs.hasKey("Tutorial");
    prefs.setInt("Gold", 7);
  }
  fuzzsupport::SqliteMemory::checkNothingKept();
  return 0;
}
