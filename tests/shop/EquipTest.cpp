/*
 * Checks which weapon the player has, where its model hangs and which attack buttons work, after a
 * stored choice is restored, after a click on an inventory row, and after drawing or sheathing. A
 * test writes the keys it needs through w.prefs, then calls w.start, then reads Market's flags,
 * the scene objects and the store. The keys must come first, because the start is what reads them.
 * Start 1 is a game level, where rows can be used; start 0 is the menu. A chosen blade begins in
 * its holster with A1 and A2 locked, and Market::varsayilan moves it to the hand and back.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Body.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "player/JoystickPlayerExample.h"
#include "player/animasyonlar.h"
#include "shop/Market.h"
#include "shop/WeaponPoses.h"
#include "tests/support/ShopWorld.h"

namespace {

using shop::Weapon;
using shoptest::ShopWorld;

constexpr const char* kCombo = "/Player/SwordHolster/Combo";
constexpr const char* kBig = "/Player/SwordHolster/Big";
constexpr const char* kMongol = "/Player/SwordHolster/Mongol";
constexpr const char* kAxe = "/Player/AxeHolster/Axe";
constexpr const char* kMace = "/Player/AxeHolster/Mace";

// Writes the inventory keys of four weapons, which gives row 0 axe, 1 Mongol sword, 2 mace, 3 big
// sword. The spears' key, Envanter2, is left out; a test that adds it puts the spears at row 2 and
// moves the mace to 3 and the big sword to 4. Call it before start.
void ownEveryWeapon(ShopWorld& w) {
  w.prefs->setInt(keys::Envanteraxe, keys::EnvanteraxeSlot);
  w.prefs->setInt(keys::Envanter1, keys::Envanter1Slot);
  w.prefs->setInt(keys::Envanter3, keys::Envanter3Slot);
  w.prefs->setInt(keys::Envanter4, keys::Envanter4Slot);
}

eng::ui::Button& attackButton(ShopWorld& w, int n) { return w.button("/Canvas/A" + std::to_string(n)); }

std::string picture(ShopWorld& w, int n) {
  return w.object("/Canvas/A" + std::to_string(n)).component<eng::ui::Image>()->sprite().name;
}

// The use button of an inventory row (rows in catalogue order of the owned weapons).
eng::ui::Button& useButton(ShopWorld& w, int row) {
  return *w.inventoryRows().at(row)->transform().child(1)->gameObject().component<eng::ui::Button>();
}

// Compares local values, so a match says nothing about which parent the weapon hangs from; the
// tests check the parent separately.
bool samePose(const eng::Transform& t, const shop::Pose& p) {
  const eng::Quat want = eng::quatFromEuler(p.rotation);
  // A quaternion and its negative are the same rotation, hence the abs. The dot product is the
  // cosine of half the angle between the two, so 0.99999 allows a difference of about half a
  // degree.
  return glm::all(glm::epsilonEqual(t.localPosition(), p.position, 1e-4f)) &&
         std::abs(glm::dot(t.localRotation(), want)) > 0.99999f;
}

// ---- the weapon restored when a level starts ----

struct RestoreCase {
  // Used in the store's name and as the test's name, so it must be unique in the table and hold
  // only characters gtest accepts in a name.
  const char* name;
  // The number stored under CurrentWeapon; 0 means the key is not written at all.
  int code;
  bool Market::*selected;  // null: nothing selected
  // Null when no weapon object is expected, which skips that check.
  const char* shownObject;
  const char* picture;
  bool button0Shown, button0, button1, button2;
  bool spearsInHand;
};

// Holds no state: each case builds its own ShopWorld in the test body, under a store name of its
// own.
class Restore : public testing::TestWithParam<RestoreCase> {};

TEST_P(Restore, SelectionObjectPicturesAndButtons) {
  const RestoreCase& c = GetParam();
  ShopWorld w(std::string("restore-") + c.name);
  // Skipping the write for 0 makes the "empty" case a store without the key, not one that holds a
  // zero.
  if (c.code != 0) w.prefs->setInt(keys::CurrentWeapon, c.code);
  w.start(1);
  Market& m = w.market();
  // Compares the address of each flag with the expected one, so exactly that flag must be set. For
  // "axe", &Market::Axe matches and must be true while the other five must be false; a null
  // selection matches none, so all six must be false.
  for (bool Market::*flag :
       {&Market::Axe, &Market::Sword, &Market::Spear, &Market::Axe2, &Market::Sword2, &Market::ComboSword})
    EXPECT_EQ(m.*flag, flag == c.selected) << c.name;
  if (c.shownObject) {
    EXPECT_TRUE(w.shown(c.shownObject));
  }
  // Fails when the combo sword is visible without being the selected weapon. In the "combo" case
  // the second half is false, and the check above has already asked for the sword to be visible.
  EXPECT_FALSE(w.shown(kCombo) && c.selected != &Market::ComboSword);
  // The three attack buttons share one picture, and with nothing selected it is still the combo
  // sword's.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(picture(w, n), c.picture) << n;
  EXPECT_EQ(w.shown("/Canvas/A0"), c.button0Shown);
  EXPECT_EQ(attackButton(w, 0).interactable(), c.button0);
  EXPECT_EQ(attackButton(w, 1).interactable(), c.button1);
  EXPECT_EQ(attackButton(w, 2).interactable(), c.button2);
  // A static flag, which outlives a single world: the "unknown" case comes right after "spears" in
  // the table and must not see the true that case left.
  EXPECT_EQ(Market::elspawnmz, c.spearsInHand);
  EXPECT_EQ(w.shown("/Canvas/Spears"), c.spearsInHand);
  // A restored weapon starts holstered.
  for (bool Market::*drawn : {&Market::elspawncombosword, &Market::elspawnaxe, &Market::elspawngurz,
                              &Market::elspawnmogolsword, &Market::elspawnbuyuksword})
    EXPECT_FALSE(m.*drawn);
  // A missing key is an ordinary state and gives no warning; only the code that names no weapon
  // does.
  EXPECT_EQ(w.logged(eng::LogLevel::Warning, "unknown weapon code"), c.code == 99);
}

// The five flags at the end of a row are A0 visible, A0, A1 and A2 usable, and spears in hand.
// Blades start with A0 alone usable, since they have to be drawn first. The spears turn this
// round: A0 is hidden and A1 works at once.
INSTANTIATE_TEST_SUITE_P(
    CurrentWeapon, Restore,
    testing::Values(RestoreCase{"empty", 0, nullptr, nullptr, "combo", true, true, false, false, false},
                    RestoreCase{"combo", 30, &Market::ComboSword, kCombo, "combo", true, true, false, false, false},
                    RestoreCase{"mongol", 1, &Market::Sword, kMongol, "mongol", true, true, false, false, false},
                    RestoreCase{"big", 2, &Market::Sword2, kBig, "big", true, true, false, false, false},
                    RestoreCase{"axe", 3, &Market::Axe, kAxe, "axe", true, true, false, false, false},
                    RestoreCase{"mace", 4, &Market::Axe2, kMace, "mace", true, true, false, false, false},
                    RestoreCase{"spears", 5, &Market::Spear, "/Player/Quiver", "spear", false, false, true, false,
                                true},
                    // Edited by hand: no weapon, as with an empty store, and a warning.
                    RestoreCase{"unknown", 99, nullptr, nullptr, "combo", true, true, false, false, false}),
    [](const testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

// The stored count decides how many copies are made at the start: 3 under Mizrak gives three
// inactive spears, each a child of the player.
TEST(Spears, CopiesMadeAtLevelStartFromTheCount) {
  ShopWorld w("spear-copies");
  w.prefs->setInt(keys::CurrentWeapon, keys::weapon::Spears);
  w.prefs->setInt(keys::Mizrak, 3);
  w.start(1);
  JoystickPlayerExample& player = *w.object("/Player").component<JoystickPlayerExample>();
  ASSERT_EQ(player.spear.spares.size(), 3u);
  for (const SpearThrow::Spear& spare : player.spear.spares) {
    EXPECT_FALSE(spare.object->activeSelf());
    EXPECT_EQ(spare.object->transform().parent(), &w.object("/Player").transform());
    // The body pointer kept in the list must belong to that same copy, not to the model or to
    // another spare.
    EXPECT_EQ(spare.body, spare.object->component<eng::Body>());
  }
  EXPECT_FALSE(w.shown("/Player/SpearModel"));
  EXPECT_EQ(w.label("/Canvas/Spears").text(), "3");
  EXPECT_TRUE(w.shown("/Player/Knife"));
}

// The inventory key is stored but no count, so the player owns the row and has zero spears.
// Choosing the row still sets the flags, the stored code and the button picture; only
// /Player/Knife stays hidden, where three spears show it in the test above.
TEST(Spears, ChoosingThemWithNoSpearYetShowsNoSpearInHand) {
  ShopWorld w("spear-none");
  w.prefs->setInt(keys::Envanter2, keys::Envanter2Slot);
  w.start(1);
  ASSERT_EQ(w.inventoryRows().size(), 1u);
  ASSERT_TRUE(useButton(w, 0).click());
  EXPECT_TRUE(w.market().Spear);
  EXPECT_TRUE(Market::elspawnmz);
  EXPECT_EQ(w.prefs->getInt(keys::CurrentWeapon), keys::weapon::Spears);
  EXPECT_FALSE(w.shown("/Player/Knife"));
  EXPECT_EQ(picture(w, 1), "spear");
  w.run(0.1);  // and nothing comes of it later either
}

// ---- choosing from the inventory ----

TEST(Inventory, TheAxeRowChoosesTheAxe) {
  ShopWorld w("axe-row");
  ownEveryWeapon(w);
  w.start(1);
  // Rows of the owned weapons in catalogue order: axe, Mongol sword, mace, big sword.
  ASSERT_EQ(w.inventoryRows().size(), 4u);
  // In a game level the row's use button is active; the menu test at the end of the suite expects
  // the opposite.
  EXPECT_TRUE(w.inventoryRows()[0]->transform().child(1)->gameObject().activeSelf());
  ASSERT_TRUE(useButton(w, 0).click());
  EXPECT_EQ(w.prefs->getInt(keys::CurrentWeapon), keys::weapon::Axe);
  EXPECT_TRUE(w.shown(kAxe));
  for (const char* other : {kMongol, kMace, kBig, kCombo}) EXPECT_FALSE(w.shown(other)) << other;
  for (int n = 0; n < 3; ++n) EXPECT_EQ(picture(w, n), "axe");
  EXPECT_TRUE(w.shown("/Canvas/A0"));
  // Choosing does not draw: A1 stays locked until varsayilan puts the axe in the hand.
  EXPECT_FALSE(attackButton(w, 1).interactable());
}

// One clip serves both directions, and the sign of its speed tells them apart: 1 opens the panel,
// -1 closes it.
TEST(Inventory, PanelPlaysForwardsThenBackwardsAndForwardsAgain) {
  ShopWorld w("panel-anim");
  w.start(1);
  auto& clips = *w.object("/Canvas/Inventory").component<eng::anim::ClipPlayer>();
  ASSERT_TRUE(w.click("/Canvas/InventoryButton"));
  w.run(0.1);
  EXPECT_TRUE(w.market().isenvaner);
  EXPECT_EQ(clips.speed("EnvanterAnim"), 1.0f);
  EXPECT_GT(clips.time("EnvanterAnim"), 0.0f);
  EXPECT_TRUE(w.shown("/Canvas/Inventory"));
  ASSERT_TRUE(w.click("/Canvas/InventoryButton"));
  // No time runs between this click and the checks, so the closing clip must be playing and the
  // panel must already count as hidden straight after the click.
  EXPECT_EQ(clips.speed("EnvanterAnim"), -1.0f);
  EXPECT_EQ(clips.playing(), "EnvanterAnim");
  EXPECT_FALSE(w.shown("/Canvas/Inventory"));
  // Lets a second pass with the panel closed; the third click must set the speed back to 1, not
  // leave it at -1.
  w.run(1.0);
  ASSERT_TRUE(w.click("/Canvas/InventoryButton"));
  EXPECT_EQ(clips.speed("EnvanterAnim"), 1.0f);
  EXPECT_TRUE(w.shown("/Canvas/Inventory"));
}

// ---- drawing and sheathing ----

struct DrawCase {
  const char* name;
  int row;  // inventory row, or -1 for the combo sword's own button
  Weapon weapon;
  const char* path;
  const char* holster;
  bool Market::*drawn;
  // Whether drawing plays the "draw" sound: the three swords do, the axe and the mace do not.
  bool sound;
};

class Draw : public testing::TestWithParam<DrawCase> {};

// The same call draws and sheathes. The first varsayilan must move the chosen weapon to the hand
// and unlock A1 and A2, the second must undo both.
TEST_P(Draw, HandPoseThenHolsterPose) {
  const DrawCase& c = GetParam();
  ShopWorld w(std::string("draw-") + c.name);
  ownEveryWeapon(w);
  w.start(1);
  Market& m = w.market();
  // The combo sword has no inventory row, so row -1 selects it through sworfaktif instead.
  if (c.row >= 0) {
    ASSERT_TRUE(useButton(w, c.row).click());
  } else {
    m.sworfaktif();
  }
  // Taken once and used for both halves: the weapon is the same object throughout, and only its
  // parent and local pose change.
  eng::Transform& t = w.object(c.path).transform();

  m.varsayilan();
  EXPECT_TRUE(m.*c.drawn);
  EXPECT_EQ(t.parent(), &w.object("/Player/Hand").transform());
  EXPECT_TRUE(samePose(t, shop::handPose(c.weapon)));
  EXPECT_TRUE(attackButton(w, 1).interactable());
  EXPECT_TRUE(attackButton(w, 2).interactable());
  EXPECT_EQ(w.audio->count("draw"), c.sound ? 1 : 0);

  m.varsayilan();
  EXPECT_FALSE(m.*c.drawn);
  EXPECT_EQ(t.parent(), &w.object(c.holster).transform());
  // The combo sword has two resting poses: sheathing it gives kComboSheathed, while choosing it
  // with sworfaktif gives holsterPose, as the test of sworfaktif below checks. The other weapons
  // use holsterPose here too.
  EXPECT_TRUE(samePose(t, c.weapon == Weapon::ComboSword ? shop::kComboSheathed : shop::holsterPose(c.weapon)));
  EXPECT_FALSE(attackButton(w, 1).interactable());
  EXPECT_FALSE(attackButton(w, 2).interactable());
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, Draw,
    testing::Values(
        DrawCase{"axe", 0, Weapon::Axe, kAxe, "/Player/AxeHolster", &Market::elspawnaxe, false},
        DrawCase{"mongol", 1, Weapon::MongolSword, kMongol, "/Player/SwordHolster", &Market::elspawnmogolsword, true},
        DrawCase{"mace", 2, Weapon::Mace, kMace, "/Player/AxeHolster", &Market::elspawngurz, false},
        DrawCase{"big", 3, Weapon::BigSword, kBig, "/Player/SwordHolster", &Market::elspawnbuyuksword, true},
        DrawCase{"combo", -1, Weapon::ComboSword, kCombo, "/Player/SwordHolster", &Market::elspawncombosword, true}),
    [](const testing::TestParamInfo<DrawCase>& p) { return std::string(p.param.name); });

// A plain test beside the parameterised ones: those run under Weapons/Draw, this one under Draw,
// which matters when filtering by name.
TEST(Draw, ChoosingTheSpearsHolstersTheDrawnBigSword) {
  ShopWorld w("big-to-spears");
  ownEveryWeapon(w);
  w.prefs->setInt(keys::Envanter2, keys::Envanter2Slot);
  w.start(1);
  Market& m = w.market();
  auto& stance = *w.object("/Player").component<animasyonlar>();
  ASSERT_TRUE(useButton(w, 4).click());  // big sword: rows axe, Mongol sword, spears, mace, big sword
  m.varsayilan();
  ASSERT_TRUE(m.elspawnbuyuksword);
  // Raises all three flags by hand so that the check at the end proves the spears' choice cleared
  // them, whichever of them drawing the sword had set.
  stance.animsword = stance.animaxe = stance.animarrow = true;

  ASSERT_TRUE(useButton(w, 2).click());
  eng::Transform& big = w.object(kBig).transform();
  EXPECT_FALSE(m.elspawnbuyuksword);
  EXPECT_EQ(big.parent(), &w.object("/Player/SwordHolster").transform());
  EXPECT_TRUE(samePose(big, shop::holsterPose(Weapon::BigSword)));
  EXPECT_TRUE(w.object("/Player").component<eng::anim::StateMachine>()->getBool("cntrlswordandaxe"));
  EXPECT_FALSE(stance.animsword || stance.animaxe || stance.animarrow);
}

// Choosing the combo sword while the mace is drawn must holster the mace without a varsayilan
// call, and put the other weapons at their holster poses even though they were never drawn.
TEST(Draw, TheComboSwordPutsEveryWeaponAtItsHolster) {
  ShopWorld w("combo-all");
  ownEveryWeapon(w);
  w.start(1);
  Market& m = w.market();
  ASSERT_TRUE(useButton(w, 2).click());  // mace
  m.varsayilan();
  ASSERT_TRUE(m.elspawngurz);
  m.sworfaktif();
  EXPECT_EQ(w.prefs->getInt(keys::CurrentWeapon), keys::weapon::ComboSword);
  EXPECT_TRUE(m.ComboSword);
  EXPECT_FALSE(m.elspawngurz);
  EXPECT_TRUE(w.object("/Player").component<eng::anim::StateMachine>()->getBool("cntrlswordandaxe"));
  const std::pair<const char*, Weapon> all[] = {{kCombo, Weapon::ComboSword},
                                                {kBig, Weapon::BigSword},
                                                {kMongol, Weapon::MongolSword},
                                                {kMace, Weapon::Mace},
                                                {kAxe, Weapon::Axe}};
  for (const auto& [path, weapon] : all)
    EXPECT_TRUE(samePose(w.object(path).transform(), shop::holsterPose(weapon))) << path;
  // The mace is the one weapon that was moved to the hand, so its parent shows that it was really
  // put back and not merely given the right numbers.
  EXPECT_EQ(w.object(kMace).transform().parent(), &w.object("/Player/AxeHolster").transform());
  EXPECT_TRUE(w.shown(kCombo));
  for (const char* hidden : {kAxe, kBig, kMongol, kMace}) EXPECT_FALSE(w.shown(hidden)) << hidden;
  for (int n = 0; n < 3; ++n) EXPECT_EQ(picture(w, n), "combo");
}

// The rows are still listed in the menu; only their use buttons are inactive, because weapons are
// chosen inside a level.
TEST(Inventory, InTheMenuTheRowsHaveNoUseButton) {
  ShopWorld w("menu-rows");
  ownEveryWeapon(w);
  w.start(0);
  ASSERT_EQ(w.inventoryRows().size(), 4u);
  for (eng::GameObject* row : w.inventoryRows()) EXPECT_FALSE(row->transform().child(1)->gameObject().activeSelf());
}

}  // namespace
