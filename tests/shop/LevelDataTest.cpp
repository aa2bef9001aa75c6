// The shop, the weapons and the attack buttons as the levels hold them: the templates of
// levels/templates with the player and a soldier, run headless.
#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/LevelLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"
#include "tests/support/ShopWorld.h"

namespace {

using shoptest::ShopWorld;

// Taken from the source tree, so the tests find the levels from any working directory.
const std::string kLevels = std::string(WARRIOR_SOURCE_DIR) + "/levels";

// One soldier standing 1.6 m in front of the player, in a level built from the shared templates.
const char* kLevel = R"({
  "name": "Silah Denemesi",
  "include": ["templates/hud.json", "templates/player.json", "templates/camera.json", "templates/soldier.json",
              "templates/shop.json"],
  "objects": [
    {"name": "Zemin", "components": [{"type": "BoxCollider", "size": [60, 1, 60], "centre": [0, -0.5, 0]}]},
    {"template": "PlayerCamera"},
    {"template": "PlayerHud"},
    {"template": "Player", "components": [{"type": "JoystickPlayerExample", "market": "/Magaza", "drawbutton": "/Savas/Cek"}]},
    {"template": "Soldier", "name": "Asker", "position": [0, 0, 1.6], "rotation": [0, 180, 0],
     "components": [{"type": "BotClass", "Refanimatorpp": "/Viking", "JPE": "/Viking", "maincamera": "/Kamera"}]},
    {"template": "Oyun"}, {"template": "Gorev"}, {"template": "Warning"}, {"template": "Perde"},
    {"template": "Dukkan"}, {"template": "Savas"}, {"template": "MagazaSavas"}
  ]
})";

// Builds the scene from text and makes it the current one. The path in `kLevels` stands for the
// text's own file, which is what the relative "templates/" includes are resolved against. The seed
// is set before loading so that a run can be repeated. On a failed load the error has already been
// reported and callers must stop, since there is no scene to use.
bool load(ShopWorld& w, const std::string& text, std::uint64_t seed) {
  w.engine.setSeed(seed);
  eng::LevelLoader loader(w.engine);
  eng::LoadResult result = loader.loadText(text, kLevels + "/weapon-test.json", 1);
  EXPECT_TRUE(result) << result.error.message();
  if (!result) return false;
  w.engine.setScene(std::move(result.scene));
  w.run(0.2);
  return true;
}

TEST(LevelData, TheAxeFromTheStoreIsDrawnAndStrikesTheSoldierInFront) {
  // Each seed gets a new world with a store of its own name, so health, gold and flags start
  // afresh. The loop ends at the first seed without a finisher; the bound of 19 tries keeps it
  // from running for ever.
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 20u);
    ShopWorld w("level-data-" + std::to_string(seed));
    w.prefs->setString(keys::Tutorial, keys::TutorialDone);
    w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Axe);
    if (!load(w, kLevel, seed)) return;
    Market& m = w.market_at("/Magaza");
    ASSERT_TRUE(m.Axe);
    EXPECT_TRUE(w.shown("/Viking/Rig/Belt/BaltaKilifi/Balta"));
    EXPECT_FALSE(w.shown("/Viking/Holster/KilicKilifi/KomboKilic"));
    EXPECT_EQ(w.object("/Savas/Vur").component<eng::ui::Image>()->sprite().name, "balta");
    EXPECT_EQ(m.ıtemInfos.size(), 7u);

    ASSERT_TRUE(w.click("/Savas/Cek"));
    // Here the draw goes through the player's clip: the axe changes hands at an event inside it,
    // so the test must wait, where the calls of `varsayilan` in other tests act at once.
    w.run(1.2);
    ASSERT_TRUE(m.elspawnaxe) << "the draw clip's event moves the axe to the hand";
    EXPECT_EQ(m.axe->parent(), m.sagel);
    // Set by the soldier's real position and not forced by the test; without it no strike below
    // would mean anything.
    ASSERT_TRUE(LookAtWeapon::icinde) << "the soldier stands in the reach volume";

    BotClass& soldier = *w.object("/Asker").component<BotClass>();
    ASSERT_TRUE(w.click("/Savas/Vur"));
    if (Control::Controlonceevent) continue;  // a finisher: another seed
    w.run(1.0);
    // The soldier starts with 100 health and an axe strike takes 50.
    EXPECT_EQ(soldier.health, 50) << "the strike's window puts the axe's volume on the soldier";
    // Together with the second before it this makes 2.1 s, just past the axe's 2 s cool-down, so
    // the next click is accepted.
    w.run(1.1);
    ASSERT_TRUE(w.button("/Savas/Vur").interactable());
    ASSERT_TRUE(w.click("/Savas/Vur"));
    w.run(1.0);
    // A second strike of 50 brings the health to 0. It is not checked for a finisher, so the
    // health is only bounded from above.
    EXPECT_LE(soldier.health, 0);
    EXPECT_EQ(soldier.gameObject().tag, "Dead");
    // The kill pays one gold, and it is already in the store.
    EXPECT_EQ(w.prefs->getInt(keys::Gold), 1);
    break;
  }
}

// Each strike clip's window reaches a soldier in front with the weapon it is meant for.
struct ClipCase {
  // `button` picks which of the two strikes is made, `damage` is what one hit of that weapon takes
  // from the soldier's 100 health.
  const char* name;
  int code;
  const char* button;
  int damage;
};

class StrikeClip : public testing::TestWithParam<ClipCase> {};

TEST_P(StrikeClip, OneStrikeLandsOnce) {
  const ClipCase& c = GetParam();
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 20u);
    ShopWorld w(std::string("clip-") + c.name + std::to_string(seed));
    w.prefs->setString(keys::Tutorial, keys::TutorialDone);
    w.prefs->setInt(keys::CurrentWeapon, c.code);
    if (!load(w, kLevel, seed)) return;
    ASSERT_TRUE(w.click("/Savas/Cek"));
    w.run(1.2);
    ASSERT_TRUE(w.click(c.button));
    // Any armed finisher would change the strike's length and result, so such a seed is dropped
    // and the level is built again with the next.
    if (Control::Controlonceevent || WeaponClass::controlrefevent) continue;
    w.run(1.6);
    // Equality proves that the strike landed, and only once, though the weapon may touch the
    // soldier for many ticks. With the combo sword one hit leaves 88; a second would leave 76.
    EXPECT_EQ(w.object("/Asker").component<BotClass>()->health, 100 - c.damage);
    break;
  }
}

// The axe is tried with the other strike than in the test above, and takes the same 50.
INSTANTIATE_TEST_SUITE_P(Weapons, StrikeClip,
                         testing::Values(ClipCase{"axeSwing", keys::weapon::Axe, "/Savas/Sapla", 50},
                                         ClipCase{"maceStrike", keys::weapon::Mace, "/Savas/Vur", 40},
                                         ClipCase{"bigSword", keys::weapon::BigSword, "/Savas/Vur", 30},
                                         ClipCase{"mongolThrust", keys::weapon::MongolSword, "/Savas/Sapla", 20},
                                         ClipCase{"comboSword", keys::weapon::ComboSword, "/Savas/Vur", 12}),
                         [](const testing::TestParamInfo<ClipCase>& p) { return std::string(p.param.name); });

TEST(LevelData, TheMainMenuSellsTheCatalogue) {
  ShopWorld w("menu-file");
  w.prefs->setInt(keys::Gold, 150);
  eng::LevelLoader loader(w.engine);
  // The real menu file this time, loaded as index 0, so its own list, labels and wiring are under
  // test.
  eng::LoadResult result = loader.loadFile(kLevels + "/menu.json", 0);
  ASSERT_TRUE(result) << result.error.message();
  w.engine.setScene(std::move(result.scene));
  w.run(0.1);
  ASSERT_EQ(w.object("/Dukkan/DukkanPaneli/Liste").transform().childCount(), 7);
  ASSERT_TRUE(w.click("/Dukkan/DukkanAc"));
  EXPECT_EQ(w.label("/Dukkan/DukkanPaneli/Altin/Deger").text(), "150");
  Market& m = w.market_at("/Magaza");
  ASSERT_TRUE(m.ıtemInfos[0].Buton->click());
  // Worked out from the price in the file, so the test holds for any price the 150 gold can pay.
  const std::string left = std::to_string(150 - m.ıtemInfos[0].ItemPrice);
  // The gold is shown in two places, the shop panel and the main menu, and a purchase must refresh
  // both.
  EXPECT_EQ(w.label("/Dukkan/DukkanPaneli/Altin/Deger").text(), left);
  EXPECT_EQ(w.label("/AnaMenu/Altin/Deger").text(), left);
  EXPECT_EQ(w.label("/Warning/Succes/Yazi").text(), "Başarıyla Eklendi !");
  EXPECT_EQ(w.prefs->getFloat(keys::Purchase0), keys::Purchase0Owned);
}

}  // namespace
