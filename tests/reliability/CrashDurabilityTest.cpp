// A game writing its store is killed at random moments. The game is real: the main menu with its
// gold grants clicked, and a driver writing a counter of its own next to them; every write
// acknowledged (its call returned) before the kill must be in the store after it, and the file
// must pass SQLite's integrity check. Each trial goes on with the store the last one left, as the
// next start of the game would. The moment is chosen by counting acknowledgements, not by a
// clock: a trial kills the game right after its n-th one (n random, 0 for a kill while the game
// starts and opens its store), wherever the game then is.
//
// WARRIOR_KILL_TRIALS (default 12) and WARRIOR_KILL_SEED (default 1) size the run;
// scripts/crash-durability runs 1000 trials.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "flow/Blackboard.h"
#include "flow/SaveKeys.h"
#include "tests/reliability/Probe.h"
#include "tests/reliability/StoreIntegrity.h"

namespace {

namespace fs = std::filesystem;
using reliability::integrity;

const char* const kGrants[] = {"/AnaMenu/AltinPaketleri/Altin1000", "/AnaMenu/AltinPaketleri/Altin5000"};

// Tells the parent about a write whose call has returned: "<key> <value>\n".
void acknowledge(int fd, const char* key, long value) {
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %ld\n", key, value);
  if (write(fd, line, static_cast<std::size_t>(n)) != n) _exit(3);
}

// The writing game, until it is killed.
[[noreturn]] void playAndWrite(const fs::path& file, int acks, unsigned seed) {
  blackboard::resetAll();
  eng::Prefs prefs = eng::Prefs::open(file);
  {
    eng::Engine engine;
    engine.setSeed(seed);
    engine.setService<eng::Prefs>(&prefs);
    app::registerAll(engine);
    app::HeadlessServices services(engine, std::string(WARRIOR_SOURCE_DIR) + "/levels");
    app::HeadlessInput input(engine);
    if (!services.scenes.load(0)) _exit(4);
    std::minstd_rand random(seed);
    long counter = prefs.getInt("Driver");
    for (long tick = 0;; ++tick) {
      auto& ui = engine.scene()->module<eng::ui::UiSystem>();
      if (ui.click(kGrants[random() % 2])) acknowledge(acks, "Gold", prefs.getInt(keys::Gold));
      prefs.setInt("Driver", static_cast<std::int32_t>(++counter));
      acknowledge(acks, "Driver", counter);
      input.beforeTick(0.02f);
      engine.tick(0.02f);
    }
  }
}

struct Acknowledged {
  long gold = -1, driver = -1;
  long lines = 0;
  std::string pending;

  // Reads acknowledgements until `until` of them have come (or the pipe ends).
  void read(int fd, long until) {
    char buf[512];
    while (lines < until) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return;
      take(std::string_view(buf, static_cast<std::size_t>(n)));
    }
  }
  void take(std::string_view bytes) {
    pending.append(bytes);
    std::size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {  // a line cut by the kill was never sent
      char key[16];
      long value = 0;
      if (std::sscanf(pending.c_str(), "%15s %ld", key, &value) == 2) {
        if (std::string_view(key) == "Gold") gold = value;
        if (std::string_view(key) == "Driver") driver = value;
      }
      ++lines;
      pending.erase(0, nl + 1);
    }
  }
};

TEST(CrashDurability, AGameKilledAtRandomMomentsLosesNoAcknowledgedWrite) {
  const long trials = reliability::fromEnvironment("WARRIOR_KILL_TRIALS", 12);
  const unsigned seed = static_cast<unsigned>(reliability::fromEnvironment("WARRIOR_KILL_SEED", 1));
  const fs::path dir = fs::temp_directory_path() / ("warrior-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  std::mt19937 random(seed);
  long lost = 0, checked = 0;
  for (long trial = 0; trial < trials; ++trial) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(acks[0]);
      playAndWrite(file, acks[1], seed + static_cast<unsigned>(trial));
    }
    close(acks[1]);
    Acknowledged acked;
    acked.read(acks[0], random() % 8 == 0 ? 0 : static_cast<long>(random() % 400));
    kill(pid, SIGKILL);
    acked.read(acks[0], std::numeric_limits<long>::max());  // what was sent before the end
    close(acks[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the writer ended on its own (" << status << ")";

    ASSERT_EQ(integrity(file), "ok") << "trial " << trial;
    eng::Prefs after = eng::Prefs::open(file);
    for (const std::string& w : after.warnings()) ADD_FAILURE() << "trial " << trial << ": " << w;
    // Values only grow, so a stored value at or past the last acknowledged one holds that write.
    const auto check = [&](const char* key, long acknowledged, long stored) {
      ++checked;
      if (stored < acknowledged) {
        ++lost;
        ADD_FAILURE() << "trial " << trial << ": " << key << " holds " << stored << ", acknowledged " << acknowledged;
      }
    };
    check("Gold", acked.gold, after.getInt(keys::Gold));
    check("Driver", acked.driver, after.getInt("Driver"));
  }
  std::printf("crash durability: %ld trials, %ld checks, %ld acknowledged writes lost\n", trials, checked, lost);
  EXPECT_EQ(lost, 0);
  fs::remove_all(dir);
}

}  // namespace
