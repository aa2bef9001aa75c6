// The whole game from the main menu through the six levels and back, on the real level files,
// by the buttons a player presses, with the store checked at each step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Setup.h"
#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/GraphicsQuality.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiSystem.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"

namespace {

class Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's store. The
    // folder is emptied first in case an earlier process had the same id, since the first test
    // expects a store without a level.
    folder_ = std::filesystem::temp_directory_path() / ("warrior-chain-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    app::registerAll(engine);
    prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder_ / "prefs.db"));
    eng::BuildTable table;
    std::string error;
    ASSERT_TRUE(eng::BuildTable::read(WARRIOR_SOURCE_DIR "/levels/build.json", table, error)) << error;
    // The menu at index 0 and the six levels at 1 to 6. The tests use these build indices directly
    // as level numbers.
    ASSERT_EQ(table.size(), 7);
    loader = std::make_unique<eng::SceneLoader>(engine, table);
    quality = std::make_unique<eng::GraphicsQuality>(engine.log());
    engine.setService<eng::Prefs>(prefs.get());
    engine.setService<eng::SceneLoader>(loader.get());
    engine.setService<eng::GraphicsQuality>(quality.get());
  }
  void TearDown() override {
    engine.setService<eng::Prefs>(nullptr);
    std::error_code ec;
    // The form taking an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder_, ec);
  }

  void run(double seconds) {
    // Rounded, not cut off: a quotient such as 2.1 / 0.02 may come out just under 105 in floating
    // point, and truncating it would lose a tick.
    for (long i = 0, n = std::lround(seconds / 0.02); i < n; ++i) engine.tick(0.02f);
  }
  // Looked up afresh on each call, because a click followed by run() can replace the scene. A
  // reference kept across that would point into the old one.
  eng::Scene& scene() { return *engine.scene(); }
  bool click(const char* path) { return scene().module<eng::ui::UiSystem>().click(path); }
  bool shown(const char* path) {
    eng::GameObject* go = scene().findByPath(path);
    return go && go->activeInHierarchy();
  }
  std::string text(const char* path) {
    eng::GameObject* go = scene().findByPath(path);
    return go ? go->component<eng::ui::Label>()->text() : "<none>";
  }
  test& manager() { return *scene().findByPath("/Oyun")->component<test>(); }

  // Stands in for the fights: every soldier of the level falls, and each kill is counted
  // as the weapons count it. Level 6 keeps a second wave behind its gate, which opens when
  // the first has fallen.
  int killEverySoldier() {
    int kills = 0;
    for (int wave = 0; wave < 2; ++wave) {
      // The list is complete before the loop changes any tag, so retagging does not disturb the
      // search.
      std::vector<eng::GameObject*> soldiers = scene().findAllWithTag("mogollar");
      for (eng::GameObject* s : soldiers) {
        // The new tag keeps the fallen out of the second wave's search. Otherwise they would be
        // counted and paid twice.
        s->tag = "Dead";
        s->setActive(false);
        manager().EnemyNumber();
      }
      kills += static_cast<int>(soldiers.size());
      const JoystickPlayerExample* player = scene().findComponent<JoystickPlayerExample>(true);
      // Stops after one wave unless the player has `level6` entries, and after two in any case.
      // The test for an empty list also guards back() below.
      if (!player || player->level6.empty() || soldiers.empty() || wave > 0) break;
      // The last soldier to fall makes the call that opens the gate, so the second pass finds the
      // wave behind it.
      soldiers.back()->component<BotClass>()->Level6Control();
    }
    return kills;
  }

  eng::Engine engine;
  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<eng::SceneLoader> loader;
  std::unique_ptr<eng::GraphicsQuality> quality;
  std::filesystem::path folder_;
};

TEST_F(Chain, FromTheMenuThroughEveryLevelAndBack) {
  ASSERT_TRUE(loader->load(0));
  run(0.02);
  ASSERT_EQ(scene().buildIndex(), 0);
  // A fresh store has no level yet, and showing the menu does not write one.
  EXPECT_FALSE(prefs->hasKey(keys::Level));
  EXPECT_EQ(text("/AnaMenu/Altin/Deger"), "0");
  run(2.1);  // the curtain has cleared

  ASSERT_TRUE(click("/AnaMenu/YeniOyun"));
  run(0.5);
  // Summed over all the levels and compared with the store after each, so gold lost on the way
  // from one scene to the next would show.
  int gold = 0;
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    ASSERT_EQ(scene().buildIndex(), level);
    EXPECT_EQ(prefs->getInt(keys::Level), level);
    // Half a second after the click the level is in place but its quest panel is still closed. It
    // has opened by the end of the 1.4 s that follow.
    EXPECT_FALSE(shown("/Gorev/GorevPanel"));
    run(1.4);
    ASSERT_TRUE(shown("/Gorev/GorevPanel")) << "the quest opens the level";
    EXPECT_FALSE(text("/Gorev/GorevPanel/Aciklama").empty());
    ASSERT_TRUE(click("/Gorev/GorevPanel/Kapat"));
    run(0.5);

    const int kills = killEverySoldier();
    EXPECT_GE(kills, 4);
    gold += kills;
    EXPECT_EQ(prefs->getInt(keys::Gold), gold);
    // Just over the one second that passes between the winning kill and the panel.
    run(1.1);
    ASSERT_TRUE(shown("/Gorev/GorevPanel/Eylem"));
    // The button names the level it leads to: "3.Bölüm" on level 2.
    EXPECT_EQ(text("/Gorev/GorevPanel/Eylem/Yazi"), level == 6 ? "Bölüm Sonu" : std::to_string(level + 1) + ".Bölüm");
    ASSERT_TRUE(click("/Gorev/GorevPanel/Eylem"));
    run(0.5);
  }

  ASSERT_EQ(scene().buildIndex(), 0) << "after the last level, the main menu";
  // Going back to the menu leaves the stored level at 6, which is why continuing below leads to
  // level 6 again.
  EXPECT_EQ(prefs->getInt(keys::Level), 6);
  EXPECT_EQ(prefs->getInt(keys::Gold), gold);
  EXPECT_EQ(text("/AnaMenu/Altin/Deger"), std::to_string(gold));

  // The next run of the game continues where this one stopped.
  prefs.reset();
  prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder_ / "prefs.db"));
  // The engine held a pointer to the store that was just closed, so the new one is handed over
  // before any click or tick.
  engine.setService<eng::Prefs>(prefs.get());
  ASSERT_TRUE(click("/AnaMenu/Devam"));
  run(0.1);
  EXPECT_EQ(scene().buildIndex(), 6);
  EXPECT_EQ(manager().altin, gold);
}

TEST_F(Chain, AStruckVillagerSendsTheGameBackToTheFirstLevel) {
  // Stored before the menu loads, as an earlier run would have left it, so the continue button
  // leads to level 3.
  prefs->setInt(keys::Level, 3);
  ASSERT_TRUE(loader->load(0));
  run(2.1);
  ASSERT_TRUE(click("/AnaMenu/Devam"));
  run(0.1);
  ASSERT_EQ(scene().buildIndex(), 3);
  run(1.4);
  ASSERT_TRUE(click("/Gorev/GorevPanel/Kapat"));
  test::NonSucess = true;  // what a villager does when a weapon touches it
  // WaitsLevel() ends the level as lost because the flag is up. The stored level drops to 1 within
  // the call, with no tick needed.
  manager().WaitsLevel();
  EXPECT_EQ(prefs->getInt(keys::Level), 1);
  EXPECT_EQ(text("/Gorev/GorevPanel/Eylem/Yazi"), "Ana Menü");
  EXPECT_EQ(text("/Gorev/GorevPanel/Baslik"), "Görev Başarısız");
  ASSERT_TRUE(click("/Gorev/GorevPanel/Eylem"));
  run(0.1);
  ASSERT_EQ(scene().buildIndex(), 0);
  EXPECT_FALSE(test::NonSucess);
  ASSERT_TRUE(click("/AnaMenu/Devam"));
  run(0.1);
  // Continuing now leads to level 1, not back to level 3 where the failure happened.
  EXPECT_EQ(scene().buildIndex(), 1);
}

TEST_F(Chain, EveryGameLevelHasItsSoldiersAndFlow) {
  for (int i = 0; i <= 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(loader->load(i)) << loader->lastError();
    run(0.02);
    EXPECT_NE(scene().findByPath("/Perde/Alpha"), nullptr);
    // The music player kept from an earlier scene arrives last, but draws nothing.
    std::string lastDrawn;
    // Each root object with a Root component overwrites the name, so the last one in root order
    // remains. Roots without that component are passed over.
    for (const eng::Transform* root : scene().rootTransforms())
      if (root->gameObject().component<eng::ui::Root>()) lastDrawn = root->gameObject().name;
    EXPECT_EQ(lastDrawn, "Perde") << "the curtain covers everything";
    // The checks for the player and the soldiers below hold for the game levels, not for the menu.
    if (i == 0) continue;
    EXPECT_NE(scene().findWithTag("viking"), nullptr);
    EXPECT_GE(scene().findAllWithTag("mogollar").size(), 4u);
  }
}

}  // namespace
