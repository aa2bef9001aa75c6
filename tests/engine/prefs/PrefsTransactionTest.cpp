// Writes that belong together: they reach the store together or not at all, whether the game
// ends normally, is killed at any of their writes, or the disk refuses them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/ChildProcess.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

// A purchase: its item, its flag, its count and its gold.
void buy(Prefs& prefs) {
  prefs.setInt("Envanteraxe", 30);
  prefs.setFloat("Purchase0", 0.1f);
  prefs.setInt("Ot", 4);
  prefs.setInt("Gold", 880);
}

bool wholePurchase(const Prefs& p) {
  return p.getInt("Envanteraxe") == 30 && p.getFloat("Purchase0") == 0.1f && p.getInt("Ot") == 4 &&
         p.getInt("Gold") == 880;
}
bool noPurchase(const Prefs& p) {
  return !p.hasKey("Envanteraxe") && !p.hasKey("Purchase0") && p.getInt("Ot") == 3 && p.getInt("Gold") == 1000;
}

void before(Prefs& prefs) {
  prefs.setInt("Ot", 3);
  prefs.setInt("Gold", 1000);
}

// The same rules for a store in a file and for the store in memory the game falls back on.
class EitherStore : public testing::TestWithParam<bool> {
 protected:
  test::TempDir dir;
  Prefs make() { return GetParam() ? Prefs::open(dir / "prefs.sqlite") : Prefs::inMemory(); }
};

TEST_P(EitherStore, ACommittedTransactionStoresEveryWriteAndReadsSeeThemAtOnce) {
  Prefs prefs = make();
  before(prefs);
  const auto writes = prefs.writeCount();
  {
    Prefs::Transaction t(prefs);
    buy(prefs);
    EXPECT_TRUE(wholePurchase(prefs)) << "reads inside see the writes";
    EXPECT_EQ(prefs.writeCount(), writes) << "nothing stored yet";
    EXPECT_TRUE(t.commit());
  }
  EXPECT_EQ(prefs.writeCount(), writes + 4);
  EXPECT_TRUE(wholePurchase(prefs));
  EXPECT_FALSE(prefs.inTransaction());
  if (GetParam()) {
    Prefs again = Prefs::open(dir / "prefs.sqlite");  // the first is still open: a copy, but of what is stored
    EXPECT_TRUE(wholePurchase(again));
  }
}

TEST_P(EitherStore, ATransactionEndedWithoutCommitLeavesNothing) {
  Prefs prefs = make();
  before(prefs);
  {
    Prefs::Transaction t(prefs);
    buy(prefs);
  }
  EXPECT_TRUE(noPurchase(prefs));
  EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"Gold", "Ot"}));
}

TEST_P(EitherStore, AnInnerTransactionJoinsTheOuterOne) {
  Prefs prefs = make();
  before(prefs);
  {
    Prefs::Transaction outer(prefs);
    prefs.setInt("Envanteraxe", 30);
    {
      Prefs::Transaction inner(prefs);
      prefs.setFloat("Purchase0", 0.1f);
      EXPECT_TRUE(inner.commit());
    }
    {
      Prefs::Transaction dropped(prefs);
      prefs.setInt("Gold", 5);
      prefs.setInt("Envanteraxe", 0);
    }
    EXPECT_EQ(prefs.getInt("Gold"), 1000) << "the dropped inner writes are gone";
    EXPECT_EQ(prefs.getInt("Envanteraxe"), 30) << "and the outer value under them is back";
    prefs.setInt("Ot", 4);
    prefs.setInt("Gold", 880);
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_TRUE(wholePurchase(prefs));
  {
    Prefs::Transaction outer(prefs);
    Prefs::Transaction inner(prefs);
    prefs.setInt("Gold", 1);
    EXPECT_TRUE(inner.commit());
  }
  EXPECT_EQ(prefs.getInt("Gold"), 880) << "an inner commit stores nothing while the outer one drops it";
}

INSTANTIATE_TEST_SUITE_P(Stores, EitherStore, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "File" : "InMemory"; });

// A real child writing a real file is killed just before its n-th write reaches the file (each
// value's row, then the commit), for every n: the file it leaves holds the whole purchase or
// none of it.
TEST(PrefsTransaction, AGameKilledAtAnyWriteOfAPurchaseLeavesAllOrNothing) {
  test::TempDir dir;
  int points = 0;
  {
    Prefs counting = Prefs::inMemory();
    before(counting);
    counting.setWriteProbe([&](std::string_view) { ++points; });
    Prefs::Transaction t(counting);
    buy(counting);
    t.commit();
  }
  ASSERT_EQ(points, 5) << "four rows and the commit";
  for (int n = 1; n <= points + 1; ++n) {
    const auto file = dir / ("prefs-" + std::to_string(n) + ".sqlite");
    {
      Prefs prefs = Prefs::open(file);
      before(prefs);
    }
    const int result = test::inChild([&] {
      Prefs prefs = Prefs::open(file);
      int seen = 0;
      prefs.setWriteProbe([&](std::string_view) {
        if (++seen == n) raise(SIGKILL);
      });
      Prefs::Transaction t(prefs);
      buy(prefs);
      return t.commit() ? 0 : 1;
    });
    if (n <= points) ASSERT_EQ(result, -SIGKILL) << "kill at write " << n;
    else ASSERT_EQ(result, 0);
    Prefs after = Prefs::open(file);
    EXPECT_TRUE(after.warnings().empty()) << "kill at write " << n;
    if (n <= points) EXPECT_TRUE(noPurchase(after)) << "killed before the commit, at write " << n;
    else EXPECT_TRUE(wholePurchase(after));
  }
}

TEST(PrefsTransaction, ACommitTheDiskRefusesIsKeptForTheSessionAndStoredWholeLater) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // In a child, because the file size limit it sets stays with the process.
  const int result = test::inChild([&] {
    Prefs prefs = Prefs::open(file);
    before(prefs);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_IGN);
    rlimit full = old;
    full.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(std::filesystem::path(file) += "-wal"));
    setrlimit(RLIMIT_FSIZE, &full);  // the disk is "full" from here on
    {
      Prefs::Transaction t(prefs);
      buy(prefs);
      if (t.commit()) return 10;
    }
    if (!wholePurchase(prefs) || prefs.unsavedCount() != 4) return 11;
    if (prefs.warnings().size() != 1) return 12;
    prefs.setInt("Level", 2);  // still full: kept with the rest
    if (prefs.unsavedCount() != 5) return 13;
    setrlimit(RLIMIT_FSIZE, &old);
    prefs.setInt("Level", 3);
    return prefs.unsavedCount() == 0 ? 0 : 14;
  });
  ASSERT_EQ(result, 0);
  Prefs prefs = Prefs::open(file);
  EXPECT_TRUE(wholePurchase(prefs));
  EXPECT_EQ(prefs.getInt("Level"), 3);
}

}  // namespace
}  // namespace eng
