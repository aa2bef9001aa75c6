// The real game buys (tests/reliability/purchases.input: a gold grant, a new game, eight
// purchases in the first level's shop) and is killed just before its n-th store write, for
// every n: each store it leaves passes SQLite's integrity check, reopens without a warning and
// holds each purchase whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "flow/Blackboard.h"
#include "flow/SaveKeys.h"
#include "tests/engine/prefs/ChildProcess.h"
#include "tests/reliability/StoreIntegrity.h"

namespace {

namespace fs = std::filesystem;
using reliability::integrity;

constexpr int kGranted = 1000;
// Catalogue prices (levels/templates/shop.json).
constexpr int kSpear = 15, kHerb = 10, kPotion = 25;

// Plays the purchase script; with `killAt` the game dies just before that store write. Returns
// the number of store writes made.
int play(const fs::path& file, long killAt) {
  blackboard::resetAll();
  eng::Prefs prefs = eng::Prefs::open(file);
  long writes = 0;
  prefs.setWriteProbe([&](std::string_view) {
    if (++writes == killAt) raise(SIGKILL);
  });
  eng::Engine engine;
  engine.setSeed(1);
  engine.setService<eng::Prefs>(&prefs);
  app::registerAll(engine);
  app::HeadlessServices services(engine, std::string(WARRIOR_SOURCE_DIR) + "/levels");
  app::HeadlessInput input(engine);
  std::string error;
  if (!input.loadScript(std::string(WARRIOR_SOURCE_DIR) + "/tests/reliability/purchases.input", error)) return 250;
  if (!services.scenes.load(0)) return 251;
  for (int tick = 0; tick < 150; ++tick) {
    input.beforeTick(0.02f);
    engine.tick(0.02f);
  }
  engine.setScene(engine.makeScene("end"));
  engine.tick(0.02f);
  return static_cast<int>(writes);
}

// What is wrong with the purchases in `p` (empty when nothing): a weapon with one of its two
// keys, spears without their row, or gold that does not add up with what is stored as bought.
std::string halfPurchase(const eng::Prefs& p) {
  struct Weapon {
    std::string_view slot;
    std::int32_t slotMarker;
    std::string_view owned;
    float ownedMarker;
    int price;
  };
  const Weapon weapons[] = {{keys::Envanteraxe, keys::EnvanteraxeSlot, keys::Purchase0, keys::Purchase0Owned, 120},
                            {keys::Envanter1, keys::Envanter1Slot, keys::Purchase1, keys::Purchase1Owned, 80},
                            {keys::Envanter3, keys::Envanter3Slot, keys::Purchase3, keys::Purchase3Owned, 150},
                            {keys::Envanter4, keys::Envanter4Slot, keys::Purchase4, keys::Purchase4Owned, 200}};
  std::string wrong;
  int spent = 0;
  for (const Weapon& w : weapons) {
    const bool slot = p.getInt(w.slot) == w.slotMarker;
    const bool owned = p.getFloat(w.owned) == w.ownedMarker;
    if (slot != owned) wrong += std::string(slot ? w.slot : w.owned) + " alone; ";
    if (slot || owned) spent += w.price;
  }
  const int spears = p.getInt(keys::Mizrak);
  if ((spears > 0) != (p.getInt(keys::Envanter2) == keys::Envanter2Slot)) wrong += "spears without their row; ";
  spent += kSpear * spears + kHerb * p.getInt(keys::Ot) + kPotion * p.getInt(keys::Iksir);
  if (p.hasKey(keys::Gold) ? p.getInt(keys::Gold) + spent != kGranted : spent != 0)
    wrong += "gold " + std::to_string(p.getInt(keys::Gold)) + " with " + std::to_string(spent) + " spent";
  return wrong;
}

TEST(PurchaseKill, AGameKilledAtEveryStoreWriteOfItsPurchasesLeavesEachWholeOrNone) {
  const fs::path dir = fs::temp_directory_path() / ("warrior-purchase-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const int total = eng::test::inChild([&] { return play(dir / "count.sqlite", 0); });
  ASSERT_GT(total, 20) << "a purchase script that barely writes";
  ASSERT_LT(total, 250);
  {
    eng::Prefs all = eng::Prefs::open(dir / "count.sqlite");
    ASSERT_EQ(halfPurchase(all), "");
    ASSERT_EQ(all.getInt(keys::Gold), kGranted - 615) << "every purchase was made";
  }
  int nothing = 0, whole = 0;
  for (int n = 1; n <= total; ++n) {
    const fs::path file = dir / ("killed-" + std::to_string(n) + ".sqlite");
    ASSERT_EQ(eng::test::inChild([&] { return play(file, n); }), -SIGKILL) << "write " << n;
    ASSERT_EQ(integrity(file), "ok") << "write " << n;
    eng::Prefs after = eng::Prefs::open(file);
    for (const std::string& w : after.warnings()) ADD_FAILURE() << "write " << n << ": " << w;
    EXPECT_EQ(halfPurchase(after), "") << "killed at write " << n;
    ++(after.hasKey(keys::Gold) ? whole : nothing);
  }
  std::printf("purchase kills: %d kill points, %d before the grant, %d after whole purchases\n", total, nothing, whole);
  fs::remove_all(dir);
}

}  // namespace
