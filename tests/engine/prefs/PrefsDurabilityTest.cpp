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
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    Prefs prefs = Prefs::open(file);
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
