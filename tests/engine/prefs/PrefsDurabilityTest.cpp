// Writes that must survive the process dying, and writes that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/ChildProcess.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

TEST(PrefsDurability, WriterKilledRightAfterItsWritesLosesNothing) {
  for (const Prefs::Sync sync : {Prefs::Sync::Background, Prefs::Sync::AtClose}) {
    SCOPED_TRACE(sync == Prefs::Sync::Background ? "synced in the background" : "synced at close");
    test::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      Prefs prefs = Prefs::open(file, sync);
      prefs.setInt("Gold", 1234);
      prefs.setFloat("Purchase0", 0.1f);
      prefs.setString("Tutorial", "Value");
      prefs.setInt("Gold", 1235);
      const char done = prefs.savesToDisk() ? 'w' : 'm';
      if (write(ready[1], &done, 1) != 1) _exit(1);
      for (;;) pause();  // killed here, store still open, nothing closed or flushed
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(got, 'w');
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Prefs prefs = Prefs::open(file);
    EXPECT_TRUE(prefs.warnings().empty());
    EXPECT_EQ(prefs.getInt("Gold"), 1235);
    EXPECT_TRUE(prefs.getFloat("Purchase0") == 0.1f);
    EXPECT_EQ(prefs.getString("Tutorial"), "Value");
  }
}

// A store synced at close starts no thread and counts nothing synced while it is open; once it
// closes, the file alone, without its log, holds every write.
TEST(PrefsDurability, AStoreSyncedAtCloseHasNoThreadAndSyncsAsItCloses) {
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
  };
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  const auto before = threads();
  {
    Prefs background = Prefs::open(dir / "other.sqlite");
    background.setInt("Gold", 1);
    EXPECT_EQ(threads(), before + 1);
  }
  {
    Prefs prefs = Prefs::open(file, Prefs::Sync::AtClose);
    ASSERT_TRUE(prefs.savesToDisk());
    prefs.setInt("Gold", 77);
    prefs.setString("Tutorial", "Value");
    EXPECT_EQ(threads(), before);
    EXPECT_EQ(prefs.writeCount(), 2u);
    EXPECT_EQ(prefs.syncedCount(), 0u);
    prefs.waitUntilSynced();  // returns at once
  }
  std::filesystem::copy_file(file, dir / "alone.sqlite");
  Prefs alone = Prefs::open(dir / "alone.sqlite");
  EXPECT_TRUE(alone.warnings().empty());
  EXPECT_EQ(alone.getInt("Gold"), 77);
  EXPECT_EQ(alone.getString("Tutorial"), "Value");
}

TEST(PrefsDurability, FailedWriteIsKeptForTheSessionAndSavedWhenWritingWorksAgain) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // In a child, because the file size limit it sets stays with the process.
  const int result = test::inChild([&] {
    Prefs prefs = Prefs::open(file);
    prefs.setInt("Gold", 1);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_IGN);
    rlimit full = old;
    full.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(std::filesystem::path(file) += "-wal"));
    setrlimit(RLIMIT_FSIZE, &full);  // the disk is "full" from here on

    prefs.setInt("Gold", 2);
    prefs.setString("Quality", "Low");
    if (prefs.unsavedCount() != 2) return 10;
    if (prefs.getInt("Gold") != 2 || prefs.getString("Quality") != "Low") return 11;
    if (prefs.warnings().size() != 1) return 12;  // one warning, not one per write

    setrlimit(RLIMIT_FSIZE, &old);
    prefs.setInt("Ot", 3);
    if (prefs.unsavedCount() != 0) return 13;
    return 0;
  });
  ASSERT_EQ(result, 0);
  Prefs prefs = Prefs::open(file);
  EXPECT_EQ(prefs.getInt("Gold"), 2);
  EXPECT_EQ(prefs.getString("Quality"), "Low");
  EXPECT_EQ(prefs.getInt("Ot"), 3);
}

}  // namespace
}  // namespace eng
