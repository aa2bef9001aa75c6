// Opening files that are missing, damaged, old, new, or in places that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSchema.h"
#include "tests/engine/prefs/ChildProcess.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Looks for a part of the text, so a test need not spell out paths or whole messages. A store
// without warnings gives false.
bool warned(const Prefs& prefs, const std::string& part) {
  return std::any_of(prefs.warnings().begin(), prefs.warnings().end(),
                     [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

// The values that the layout 1 store made by the test files holds, for tests that open it under
// different version numbers.
void expectLayout1Values(const Prefs& prefs) {
  EXPECT_EQ(prefs.getInt("Gold"), 250);
  // Compared with ==, not a tolerance: a float widened to SQLite's 8-byte real and narrowed again
  // comes back as the same float.
  EXPECT_TRUE(prefs.getFloat("Purchase0") == 0.1f);
  EXPECT_EQ(prefs.getString("Quality"), "High");
  // The two escaped bytes are one letter in UTF-8, the dotless i, so this also checks that keys
  // outside ASCII survive.
  EXPECT_EQ(prefs.getInt("M\xC4\xB1zrak"), 4);
  EXPECT_TRUE(prefs.hasKey("Tutorial"));
}

// Neither `a` nor `b` exists yet: opening makes both, and a first start is no cause for a warning.
TEST(PrefsRecovery, MissingFileAndFoldersStartAnEmptyStore) {
  TempDir dir;
  const auto file = dir / "a/b/prefs.sqlite";
  Prefs prefs = Prefs::open(file);
  EXPECT_TRUE(prefs.warnings().empty());
  EXPECT_TRUE(prefs.savesToDisk());
  EXPECT_FALSE(prefs.hasKey("Gold"));
  prefs.setInt("Gold", 1);
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST(PrefsRecovery, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { test::writeBytes(f, std::string(3000, '\x5a') + "not a database"); }},
      {"truncated store",
       [](const fs::path& f) {
         // The 20 rows of 2000 characters add some 40 KB, so the half that is left still begins as
         // a proper database but lacks pages it refers to.
         test::runSql(f, test::kLayout1Store);
         test::runSql(f,
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                      "INSERT INTO entries SELECT 'pad' || i, 'text', hex(zeroblob(1000)) FROM n");
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"another program's database", [](const fs::path& f) { test::runSql(f, "CREATE TABLE scores (x);"); }},
      {"our meta table but no entries",
       [](const fs::path& f) {
         // A right version number is not enough: without the entries table the file is not taken
         // for a store.
         test::runSql(
             f, "CREATE TABLE meta (name TEXT PRIMARY KEY, value); INSERT INTO meta VALUES ('schema_version', 1);");
       }},
      {"no layout version",
       [](const fs::path& f) {
         // Here both tables are present, but no row tells which layout they follow.
         test::runSql(f, "CREATE TABLE meta (name, value); CREATE TABLE entries (key, kind, value);");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, since a copy kept aside by the case before would push this one to
    // another name.
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    c.make(file);
    // Taken before the store opens, because opening moves the file away.
    const std::string original = test::readBytes(file);

    Log log;
    Prefs prefs = Prefs::open(file);
    prefs.reportTo(&log);
    EXPECT_TRUE(warned(prefs, "could not be read"));
    // The warning arose during open, before there was a log; `reportTo` has passed it on.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "kept as \"" + (dir / "prefs.sqlite.corrupt").string() + "\""));
    EXPECT_EQ(test::readBytes(dir / "prefs.sqlite.corrupt"), original);
    EXPECT_FALSE(prefs.hasKey("Gold"));

    // The fresh store in its place works and lasts.
    EXPECT_TRUE(prefs.savesToDisk());
    prefs.setInt("Gold", 3);
    // A second store reads this while the first is still open, so the 3 must already be in the
    // file and not just in the first store's memory.
    EXPECT_EQ(Prefs::open(file).getInt("Gold"), 3);
  }
}

// The damaged file is judged by connections that write nothing: the copy kept aside is the file as
// it was, in its own journal mode, with a log found beside it left unmerged.
TEST(PrefsRecovery, ADamagedFileIsKeptAsideWithItsLogUntouched) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // Damaged only in that it has no entries table; SQLite itself can read it.
  test::runSql(file,
               "CREATE TABLE meta (name TEXT PRIMARY KEY, value); INSERT INTO meta VALUES ('schema_version', 1);");
  // Another database's write-ahead log, taken while that database was open.
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "other.db").c_str(), &other), SQLITE_OK);
    // Without automatic checkpoints the rows stay in the log instead of moving into the database.
    sqlite3_exec(other,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE scores (x);"
                 "INSERT INTO scores VALUES (1), (2);",
                 nullptr, nullptr, nullptr);
    // Copied before the close, because SQLite merges and deletes the log when the last connection
    // goes.
    fs::copy_file(dir / "other.db-wal", dir / "prefs.sqlite-wal");
    sqlite3_close(other);
  }
  const std::string original = test::readBytes(file), log = test::readBytes(dir / "prefs.sqlite-wal");
  // An empty log would make the comparison below prove nothing.
  ASSERT_FALSE(log.empty());
  Prefs prefs = Prefs::open(file);
  EXPECT_TRUE(warned(prefs, "could not be read")) << (prefs.warnings().empty() ? "" : prefs.warnings()[0]);
  EXPECT_EQ(test::readBytes(dir / "prefs.sqlite.corrupt"), original);
  // SQLite looks for a log under the database's name plus "-wal", so the log has to be renamed
  // along with its file to stay its companion.
  EXPECT_EQ(test::readBytes(dir / "prefs.sqlite.corrupt-wal"), log);
  EXPECT_TRUE(prefs.savesToDisk());
  EXPECT_FALSE(prefs.hasKey("Gold"));
}

TEST(PrefsRecovery, AValueOfAnotherKindIsReportedAndKeptAsideWhenWrittenOver) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::runSql(file, test::kLayout1Store);
  // Two kinds of misfit: "Gold" is marked as text and holds text, while "Ot" is marked as an
  // integer but holds a word.
  test::runSql(file,
               "UPDATE entries SET kind = 'text', value = 'a lot' WHERE key = 'Gold';"
               "INSERT INTO entries VALUES ('Ot', 'int', 'three');");
  {
    Prefs prefs = Prefs::open(file);
    EXPECT_EQ(prefs.getInt("Gold"), 0);
    EXPECT_TRUE(warned(prefs, "\"Gold\" holds text, not an integer"));
    prefs.setInt("Gold", 1000);  // the game's next change of the gold
    prefs.setInt("Ot", 1);
    prefs.setInt("Ot", 2);  // a readable value replaced: nothing more kept
  }
  EXPECT_EQ(test::queryText(file, "SELECT value FROM entries_aside WHERE key = 'Gold' AND kind = 'text'"), "a lot");
  EXPECT_EQ(test::queryText(file, "SELECT value FROM entries_aside WHERE key = 'Ot'"), "three");
  // One row for each unreadable value, "a lot" and "three". The 1 that "Ot" held before it became
  // 2 was readable and is not among them.
  EXPECT_EQ(test::queryInt(file, "SELECT count(*) FROM entries_aside"), 2);
  EXPECT_EQ(Prefs::open(file).getInt("Gold"), 1000);
}

TEST(PrefsRecovery, ASecondGameOnTheSameFileSaysSoAndKeepsItsChangesInMemory) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // Two pipes set the order: `ready` tells the parent that the first game has the file, and
  // `finish` tells the child that the second game is done.
  int ready[2], finish[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(finish), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {  // the first game: it holds the file and keeps writing
    Prefs prefs = Prefs::open(file);
    prefs.setInt("Gold", 2500);
    char c = 'w';
    // Waits here with the store open, so the file stays in use for as long as the second game
    // runs.
    if (write(ready[1], &c, 1) != 1 || read(finish[0], &c, 1) != 1) _exit(1);
    prefs.setInt("Gold", 2501);
    // `_exit` runs no destructors, so the child does not delete the folder the parent still needs.
    // Status 2 means the first game was given a warning, 1 that a pipe failed.
    _exit(prefs.warnings().empty() ? 0 : 2);
  }
  char c = 0;
  // Blocks until the child has written 2500; opening earlier could make the parent the first game.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  {
    Prefs second = Prefs::open(file);
    EXPECT_TRUE(warned(second, "another game is using the preferences file"));
    EXPECT_FALSE(second.savesToDisk());
    // The second game still starts from what the first has saved; only its own changes stay
    // behind.
    EXPECT_EQ(second.getInt("Gold"), 2500);
    second.setInt("Gold", 3500);
    EXPECT_EQ(second.getInt("Gold"), 3500);
  }
  // Sent once the second store is closed, so the child's 2501 is written after anything that store
  // could have done to the file.
  ASSERT_EQ(write(finish[1], &c, 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The child has ended and no longer holds the file, so this open gets it without a warning.
  Prefs after = Prefs::open(file);
  EXPECT_TRUE(after.warnings().empty());
  EXPECT_EQ(after.getInt("Gold"), 2501);  // the first game's writes, none lost
}

TEST(PrefsRecovery, AnEarlierCopyKeptAsideIsNeverOverwritten) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::writeBytes(dir / "prefs.sqlite.corrupt", "first");
  test::writeBytes(file, "second, also not a database, long enough to have a header......................");
  Prefs prefs = Prefs::open(file);
  EXPECT_EQ(test::readBytes(dir / "prefs.sqlite.corrupt"), "first");
  EXPECT_EQ(test::readBytes(dir / "prefs.sqlite.corrupt-2").substr(0, 6), "second");
  // The warning must give the name really used, or the player would look in the older copy.
  EXPECT_TRUE(warned(prefs, "prefs.sqlite.corrupt-2"));
}

TEST(PrefsRecovery, StoreWrittenByTheFirstReleaseLoadsWithoutLoss) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::runSql(file, test::kLayout1Store);
  {
    Prefs prefs = Prefs::open(file);
    // Taking over an older layout is routine, so nothing is reported.
    EXPECT_TRUE(prefs.warnings().empty());
    expectLayout1Values(prefs);
    prefs.setInt("Gold", 251);
  }
  // Read after the store has closed: the file now carries this build's layout number.
  EXPECT_EQ(test::queryInt(file, "SELECT value FROM meta WHERE name = 'schema_version'"), kPrefsSchemaVersion);
  Prefs again = Prefs::open(file);
  EXPECT_EQ(again.getInt("Gold"), 251);
  EXPECT_EQ(again.getString("Quality"), "High");
}

TEST(PrefsRecovery, StoreFromANewerVersionIsUsedAsItIsWithAWarning) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::runSql(file, test::kLayout1Store);
  // Version 99 and a table this build does not know stand for whatever a later layout may add.
  test::runSql(file,
               "UPDATE meta SET value = 99 WHERE name = 'schema_version';"
               "CREATE TABLE achievements (name TEXT);");
  {
    Prefs prefs = Prefs::open(file);
    EXPECT_TRUE(warned(prefs, "newer version"));
    expectLayout1Values(prefs);
    prefs.setInt("Gold", 300);
  }
  // The number stays 99 even after a write. Lowering it would make the newer game misjudge its own
  // file.
  EXPECT_EQ(test::queryInt(file, "SELECT value FROM meta WHERE name = 'schema_version'"), 99);
  EXPECT_EQ(test::queryInt(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'achievements'"), 1);
  EXPECT_EQ(Prefs::open(file).getInt("Gold"), 300);
}

TEST(PrefsRecovery, ValueEditedIntoAnotherShapeReadsAsTheDefault) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::runSql(file, test::kLayout1Store);
  // Four misfits: a word marked as an integer, 5000000000, which is past the 32-bit limit of
  // 2147483647, a negative value marked as real, and a kind this build does not have.
  test::runSql(file,
               "INSERT INTO entries VALUES ('Ot', 'int', 'three'), ('Level', 'int', 5000000000),"
               " ('Purchase1', 'real', -1), ('Odd', 'bool', 1);");
  Prefs prefs = Prefs::open(file);
  // The defaults 8 and 1 are not 0, which shows that the caller's default comes back and not a
  // plain zero.
  EXPECT_EQ(prefs.getInt("Ot", 8), 8);
  EXPECT_EQ(prefs.getInt("Level", 1), 1);
  EXPECT_EQ(prefs.getFloat("Purchase1"), 0.0f);
  EXPECT_EQ(prefs.getInt("Odd"), 0);
  EXPECT_TRUE(warned(prefs, "\"Ot\" holds a value this build cannot read"));
  // An unreadable entry does not spoil its neighbours.
  EXPECT_EQ(prefs.getInt("Gold"), 250);
  // Read again, and asked whether it is there: still the one warning for the key.
  EXPECT_TRUE(prefs.hasKey("Ot"));
  EXPECT_EQ(prefs.getInt("Ot", 8), 8);
  EXPECT_EQ(std::count_if(prefs.warnings().begin(), prefs.warnings().end(),
                          [](const std::string& w) { return w.find("\"Ot\"") != std::string::npos; }),
            1);
}

TEST(PrefsRecovery, ATextTooLongToReadIsRefusedUnreadWithAShortPrefix) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::runSql(file, test::kLayout1Store);
  // 5 MB of a binding, a text just past the bound, one at it, and a blob as large.
  test::runSql(file,
               "INSERT OR REPLACE INTO entries VALUES"
               " ('Tus.vur', 'text', replace(hex(zeroblob(2500000)), '0', 'W')),"
               " ('Quality', 'text', 'Hi' || replace(hex(zeroblob(2048)), '0', 'g')),"
               " ('Tutorial', 'text', replace(hex(zeroblob(2048)), '0', 'v')),"
               " ('Blob', 'text', zeroblob(9000));");
  // `hex` writes two characters for each zero byte: 2500000 bytes give 5000000 characters, and
  // 2048 give 4096. With "Hi" in front "Quality" is 4098 long, two past the bound.
  Prefs prefs = Prefs::open(file);
  EXPECT_EQ(prefs.getString("Tus.vur", "R"), "R");
  EXPECT_EQ(prefs.getString("Quality", "Low"), "Low");
  EXPECT_EQ(prefs.getString("Blob", "-"), "-");
  EXPECT_EQ(prefs.getString("Tutorial").size(), std::size_t(Prefs::kMaxTextBytes)) << "the bound itself reads";
  EXPECT_TRUE(prefs.hasKey("Tus.vur")) << "refused, not gone";
  // A second read of the same key, which must not add a warning to the three counted below.
  EXPECT_EQ(prefs.getString("Tus.vur", "R"), "R");
  EXPECT_EQ(prefs.getInt("Gold"), 250);
  // Collected in the order the keys were first read: "Tus.vur", then "Quality", then "Blob".
  std::vector<std::string> about;
  for (const std::string& w : prefs.warnings())
    if (w.find("longer than 4096 bytes") != std::string::npos) about.push_back(w);
  ASSERT_EQ(about.size(), 3u) << "once for each key";
  EXPECT_NE(about[0].find("\"Tus.vur\" holds a value longer than 4096 bytes, starting \"WWWWWWWWWWWWWWWWWWWWWWWW...\""),
            std::string::npos)
      << about[0];
  // The 5 MB value must not be poured into the message.
  EXPECT_LT(about[0].size(), 200u);
  EXPECT_NE(about[1].find("starting \"Higggggg"), std::string::npos) << about[1];
  // The game's own write of the key replaces the long value.
  prefs.setString("Tus.vur", "F");
  EXPECT_EQ(prefs.getString("Tus.vur"), "F");
}

TEST(PrefsRecovery, AnUnusableLockIsTakenAsALockHeldElsewhere) {
  // `block` puts something at the lock's path that cannot be opened as a file: a folder, not even
  // an empty one, or a link that leads back to itself without end.
  struct Case {
    const char* name;
    std::function<void(const fs::path& lock)> block;
  };
  const std::vector<Case> cases{
      {"a folder", [](const fs::path& lock) { fs::create_directories(lock / "inside"); }},
      {"a link to itself", [](const fs::path& lock) { fs::create_symlink(lock.filename(), lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
      // Makes a sound store holding 40 and closes it, so that the lock is the one thing wrong
      // later.
      Prefs first = Prefs::open(file);
      first.setInt("Gold", 40);
    }
    const fs::path lock = dir / "prefs.sqlite.lock";
    // The first store may have left its lock file, and `block` needs the name free.
    fs::remove(lock);
    c.block(lock);
    const std::string before = test::readBytes(file);
    {
      Prefs prefs = Prefs::open(file);
      EXPECT_TRUE(warned(prefs, "the lock file")) << (prefs.warnings().empty() ? "" : prefs.warnings()[0]);
      EXPECT_TRUE(warned(prefs, "cannot be used"));
      EXPECT_TRUE(warned(prefs, "kept for this session only"));
      EXPECT_FALSE(prefs.savesToDisk());
      // Without the lock the file is still read, just not written.
      EXPECT_EQ(prefs.getInt("Gold"), 40);
      prefs.setInt("Gold", 41);
      EXPECT_EQ(prefs.getInt("Gold"), 41);
    }
    // Compared after the store has closed, so a write made while closing would show as well.
    EXPECT_EQ(test::readBytes(file), before) << "the file is never written without its lock";
    fs::remove_all(lock);
    // With the obstacle gone the store is back at 40; the 41 was lost with its session.
    EXPECT_EQ(Prefs::open(file).getInt("Gold"), 40);
  }
}

TEST(PrefsRecovery, FolderThatCannotBeMadeFallsBackToMemory) {
  TempDir dir;
  // A plain file stands where the folder should be, so no folder can be made there.
  test::writeBytes(dir / "plain-file", "x");
  Prefs prefs = Prefs::open(dir / "plain-file/prefs.sqlite");
  EXPECT_FALSE(prefs.savesToDisk());
  EXPECT_TRUE(warned(prefs, "could not be created"));
  prefs.setInt("Gold", 5);
  EXPECT_EQ(prefs.getInt("Gold"), 5);
}

// Without a path the store still works, but says that nothing will last.
TEST(PrefsRecovery, EmptyPathKeepsTheStoreInMemory) {
  Prefs prefs = Prefs::open("");
  EXPECT_FALSE(prefs.savesToDisk());
  EXPECT_TRUE(warned(prefs, "no preferences file was given"));
}

TEST(PrefsRecovery, PathThatIsAFolderIsLeftAloneAndTheStoreLivesInMemory) {
  TempDir dir;
  fs::create_directory(dir / "prefs.sqlite");
  Prefs prefs = Prefs::open(dir / "prefs.sqlite");
  EXPECT_FALSE(prefs.savesToDisk());
  EXPECT_TRUE(warned(prefs, "is not a file"));
  EXPECT_TRUE(fs::is_directory(dir / "prefs.sqlite"));
  // A folder is not a damaged store, so it must not be renamed as one.
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt"));
}

TEST(PrefsRecovery, DamagedFileThatCannotBeMovedAsideIsLeftInPlace) {
  TempDir dir;
  // A name that leaves room for the lock's suffix (".lock") but not for ".corrupt": the rename
  // fails.
  const auto file = dir / std::string(250, 'p');
  // Common Linux file systems allow names of 255 bytes: 250 + 5 for ".lock" just fits, 250 + 8 for
  // ".corrupt" makes 258 and does not.
  test::writeBytes(file, std::string(200, '\x01'));
  Prefs prefs = Prefs::open(file);
  EXPECT_FALSE(prefs.savesToDisk());
  EXPECT_TRUE(warned(prefs, "could not be moved aside"));
  // If it cannot be kept aside, the damaged file must not be replaced by a fresh store, since that
  // would destroy the only copy.
  EXPECT_EQ(test::readBytes(file), std::string(200, '\x01'));
  prefs.setInt("Gold", 5);
  EXPECT_EQ(prefs.getInt("Gold"), 5);
}

TEST(PrefsRecovery, FileOnAFullDiskStillLoadsAndKeepsChangesForTheSession) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  test::runSql(file, test::kLayout1Store);
  const std::string original = test::readBytes(file);
  // In a child that can write no byte to any file: reads work, writes do not.
  const int result = test::inChild([&] {
    // A write past the limit raises SIGXFSZ, which would kill the child; ignored, the write fails
    // with an error as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    // Read first so that only the soft limit changes and the hard one is passed back as it was.
    getrlimit(RLIMIT_FSIZE, &none);
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    Prefs prefs = Prefs::open(file);
    // The child cannot use the test's assertions for the parent, so each exit number names the
    // step that failed.
    if (prefs.getInt("Gold") != 250 || prefs.getString("Quality") != "High") return 10;
    prefs.setInt("Gold", 999);
    if (!warned(prefs, "could not save \"Gold\"") || prefs.unsavedCount() != 1) return 11;
    return prefs.getInt("Gold") == 999 ? 0 : 12;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::readBytes(file), original);
  // Failing to write is no sign of damage, so the file is not moved aside.
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt"));
}

TEST(PrefsRecovery, FileThatCanOnlyBeReadAsItStandsIsLoadedIntoMemoryAndLeftInPlace) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  {
    Prefs prefs = Prefs::open(file);  // a store in write-ahead-log mode, closed cleanly
    prefs.setInt("Gold", 70);
  }
  // SQLite deletes this file on a clean close. Reading in write-ahead-log mode needs it, so the
  // child would have to make it anew, which the limit prevents.
  ASSERT_FALSE(fs::exists(dir / "prefs.sqlite-shm"));
  const std::string original = test::readBytes(file);
  // No file can grow, so the log's companion files cannot be made, as in a read-only folder.
  const int result = test::inChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    getrlimit(RLIMIT_FSIZE, &none);
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    Prefs prefs = Prefs::open(file);
    if (prefs.savesToDisk() || !warned(prefs, "cannot be written")) return 10;
    if (prefs.getInt("Gold") != 70) return 11;
    prefs.setInt("Gold", 71);
    // Nothing counts as unsaved here, unlike on the full disk above: the whole store lives in
    // memory, so no write to the file is tried and none fails.
    return prefs.getInt("Gold") == 71 && prefs.unsavedCount() == 0 ? 0 : 12;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::readBytes(file), original);
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt"));
}

TEST(PrefsRecovery, WarningsReachTheLogGivenLater) {
  TempDir dir;
  test::writeBytes(dir / "prefs.sqlite", std::string(600, '?'));
  Prefs prefs = Prefs::open(dir / "prefs.sqlite");
  // Opened with no log at hand, the store keeps its one warning until `reportTo` is called.
  ASSERT_EQ(prefs.warnings().size(), 1u);
  Log log;
  prefs.reportTo(&log);
  prefs.reportTo(&log);  // nothing twice
  EXPECT_EQ(log.count(LogLevel::Warning, prefs.warnings().front()), 1);
}

}  // namespace
}  // namespace eng
