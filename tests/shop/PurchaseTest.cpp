/*
 * Checks the shop from a click on a buy button to what is shown, charged and stored, and then what
 * a later start makes of that store. A test fills the store through w.prefs, calls w.start(0) for
 * the menu, buys through clickBuy, and compares the message line, the gold, the inventory rows and
 * the keys. Weapons are bought once and leave two keys, an owned marker and an inventory slot;
 * spears, herbs and potions are counted instead. Other tests start from hand-edited or
 * half-written stores and from scenes with a wrong catalogue.
 */
#include <gtest/gtest.h>

#include "engine/LevelLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "shop/Envanter.h"
#include "shop/Market.h"
#include "tests/support/ShopWorld.h"

namespace {

using shoptest::ShopWorld;

// Message colours: yellow for an item already owned, green for a purchase, red for a refusal. They
// are compared with == further down, so they must equal the shop's values exactly.
const eng::Vec4 kYellow{0.89f, 0.83f, 0.01f, 1.0f};
const eng::Vec4 kGreen{0.28f, 0.76f, 0.52f, 1.0f};
const eng::Vec4 kRed{0.89f, 0.23f, 0.21f, 1.0f};

// Child 3 of a shop row is the buy button and its first child the text on it. The rows are read by
// child index, so a change in the row's layout breaks these helpers.
std::string buyLabel(ShopWorld& w, int i) {
  return w.shopRow(i).transform().child(3)->child(0)->gameObject().component<eng::ui::Label>()->text();
}
eng::ui::Button& buyButton(ShopWorld& w, int i) {
  return *w.shopRow(i).transform().child(3)->gameObject().component<eng::ui::Button>();
}
// Opens the shop panel when it is closed, then clicks the entry's buy button.
void clickBuy(ShopWorld& w, int i) {
  // The shop button toggles the panel, so a click while it is open would close it. ASSERT in a
  // helper leaves only the helper, and the calling test carries on after a failure.
  if (!w.shown("/Canvas/Shop")) {
    ASSERT_TRUE(w.click("/Canvas/ShopButton"));
  }
  ASSERT_TRUE(buyButton(w, i).click()) << "entry " << i;
}

TEST(ShopList, RowsShowTheCatalogueInOrderAndTheTemplateIsGone) {
  ShopWorld w("rows");
  w.start(0);
  // Gives the scene a moment to run before the rows are counted: the list must then hold the seven
  // items and nothing left of the template.
  w.run(0.02);
  const auto& list = w.object("/Canvas/Shop/List").transform();
  ASSERT_EQ(list.childCount(), 7);
  for (int i = 0; i < 7; ++i) {
    eng::Transform& row = *list.child(i);
    EXPECT_EQ(row.child(1)->gameObject().component<eng::ui::Image>()->sprite().name, "item" + std::to_string(i));
    EXPECT_EQ(row.child(2)->gameObject().component<eng::ui::Label>()->text(), std::to_string(shoptest::kPrices[i]));
    EXPECT_EQ(row.child(5)->gameObject().component<eng::ui::Label>()->text(), w.market().ıtemInfos[i].ItemName);
    EXPECT_EQ(buyLabel(w, i), "Satın Al");
    EXPECT_TRUE(buyButton(w, i).interactable());
    // Market keeps a pointer to each item's button; it must be the one in this row, so that item i
    // and button i belong together.
    EXPECT_EQ(w.market().ıtemInfos[i].Buton, &buyButton(w, i));
    // Each row below the one before it.
    if (i > 0) {
      EXPECT_LT(row.gameObject().component<eng::ui::Rect>()->offset().y,
                list.child(i - 1)->gameObject().component<eng::ui::Rect>()->offset().y);
    }
  }
}

// One click on a buy button, by what the player has and owns, with what the shop says and
// stores. The store is then reopened and the menu loaded again, as the next run would.
struct PurchaseCase {
  const char* name;
  int index;
  int gold;
  // True only in the "alreadyOwned" case, which needs a first purchase to succeed before the
  // second click is refused.
  bool clickTwice;  // the same entry again in the same scene
  const char* message;
  eng::Vec4 colour;
  const char* symbol;
  // Gold expected after the clicks, and again after the reopen: 150 - 100 = 50 for a purchase, the
  // starting amount for a refusal.
  int goldAfter;
  bool owned;
};

class Purchase : public testing::TestWithParam<PurchaseCase> {};

// The first half checks the running scene; the second reopens the store and starts the menu
// afresh, so a purchase that was shown but not written would fail there.
TEST_P(Purchase, MessageGoldAndStoredKeysAcrossAReopen) {
  const PurchaseCase& c = GetParam();
  ShopWorld w(std::string("buy-") + c.name);
  w.prefs->setInt(keys::Gold, c.gold);
  w.start(0);
  clickBuy(w, c.index);
  // Must go through as a click but not charge again: 250 - 100 leaves 150, where a second charge
  // would leave 50.
  if (c.clickTwice) clickBuy(w, c.index);

  EXPECT_TRUE(w.shown("/Warning/Succes"));
  EXPECT_EQ(w.label("/Warning/Succes/Line").text(), c.message);
  EXPECT_EQ(w.label("/Warning/Succes/Line").color(), c.colour);
  EXPECT_EQ(w.object("/Warning/Succes/Icon").component<eng::ui::Image>()->sprite().name, c.symbol);
  EXPECT_EQ(w.manager().altin, c.goldAfter);
  EXPECT_EQ(w.label("/Canvas/Gold").text(), std::to_string(c.goldAfter));
  EXPECT_EQ(buyLabel(w, c.index), c.owned ? "Eklendi!" : "Satın Al");
  // A negative amount is reported but kept as it is: -40 is still shown and stored after the
  // refused purchase.
  if (c.gold < 0) {
    EXPECT_TRUE(w.logged(eng::LogLevel::Warning, "negative"));
  }
  // Bought now: a row in the inventory, without its use button until the next scene.
  ASSERT_EQ(w.inventoryRows().size(), c.owned ? 1u : 0u);
  if (c.owned) {
    EXPECT_FALSE(w.inventoryRows()[0]->transform().child(1)->gameObject().activeSelf());
  }

  // From here the values come from the reopened store and not from what the running scene still
  // holds.
  w.reopenStore();
  EXPECT_EQ(w.prefs->getInt(keys::Gold), c.goldAfter);
  EXPECT_EQ(w.prefs->getFloat(keys::Purchase0) == keys::Purchase0Owned, c.owned);
  EXPECT_EQ(w.prefs->getInt(keys::Envanteraxe) == keys::EnvanteraxeSlot, c.owned);
  w.start(0);
  EXPECT_EQ(w.manager().altin, c.goldAfter);
  EXPECT_EQ(w.market().ıtemInfos[c.index].ItemPurchase, c.owned);
  EXPECT_EQ(buyLabel(w, c.index), c.owned ? "Eklendi!" : "Satın Al");
  // The button is disabled when the menu is loaded with the weapon owned. In the scene of the
  // purchase it still takes a click, which is how "alreadyOwned" gets its second one.
  EXPECT_EQ(buyButton(w, c.index).interactable(), !c.owned);
  ASSERT_EQ(w.inventoryRows().size(), c.owned ? 1u : 0u);
  if (c.owned) {
    eng::Transform& row = w.inventoryRows()[0]->transform();
    EXPECT_EQ(row.child(1)->child(0)->gameObject().component<eng::ui::Label>()->text(), "Kullan");
    // Weapons are chosen in a game level only.
    EXPECT_FALSE(row.child(1)->gameObject().activeSelf());
    EXPECT_EQ(row.child(3)->gameObject().component<eng::ui::Label>()->text(), "Balta");
  }
}

// The axe costs 100, so 100 gold is just enough and leaves 0, while 99 is refused and stays 99.
// The negative amount takes the same refusal path.
INSTANTIATE_TEST_SUITE_P(
    Axe, Purchase,
    testing::Values(PurchaseCase{"enough", 0, 150, false, "Başarıyla Eklendi !", kGreen, "ok", 50, true},
                    PurchaseCase{"exact", 0, 100, false, "Başarıyla Eklendi !", kGreen, "ok", 0, true},
                    PurchaseCase{"tooLittle", 0, 99, false, "Yetersiz Miktar !", kRed, "warn", 99, false},
                    PurchaseCase{"negativeGold", 0, -40, false, "Yetersiz Miktar !", kRed, "warn", -40, false},
                    PurchaseCase{"alreadyOwned", 0, 250, true, "Zaten Eklendi !", kYellow, "owned", 150, true}),
    [](const testing::TestParamInfo<PurchaseCase>& p) { return std::string(p.param.name); });

// Covers the four weapons at catalogue indices 0, 1, 3 and 4. Each must write its own pair of
// keys, so a marker stored under a neighbour's key shows up here.
TEST(Purchase, EachWeaponStoresItsOwnMarkers) {
  struct Entry {
    int index;
    std::string_view purchaseKey;
    float marker;
    std::string_view inventoryKey;
    int slot;
  };
  const Entry entries[] = {{0, keys::Purchase0, keys::Purchase0Owned, keys::Envanteraxe, keys::EnvanteraxeSlot},
                           {1, keys::Purchase1, keys::Purchase1Owned, keys::Envanter1, keys::Envanter1Slot},
                           {3, keys::Purchase3, keys::Purchase3Owned, keys::Envanter3, keys::Envanter3Slot},
                           {4, keys::Purchase4, keys::Purchase4Owned, keys::Envanter4, keys::Envanter4Slot}};
  ShopWorld w("markers");
  w.prefs->setInt(keys::Gold, 1000);
  w.start(0);
  for (const Entry& e : entries) clickBuy(w, e.index);
  // The four prices add up to 450, which leaves 550.
  EXPECT_EQ(w.manager().altin, 1000 - 100 - 80 - 120 - 150);
  EXPECT_TRUE(w.logged(eng::LogLevel::Info, "Axe Satın Alındı!"));
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "purchase"), 4);
  w.reopenStore();
  for (const Entry& e : entries) {
    // Markers are floats compared for exact equality, so they must come back from the store
    // without any rounding.
    EXPECT_EQ(w.prefs->getFloat(e.purchaseKey), e.marker) << e.index;
    EXPECT_EQ(w.prefs->getInt(e.inventoryKey), e.slot) << e.index;
  }
  // Empties the log so that the check after the next start sees only what that start writes.
  w.engine.log().clear();
  w.start(0);
  EXPECT_FALSE(w.logged(eng::LogLevel::Warning, "Haskey Okunmadı!"));
  for (const Entry& e : entries) EXPECT_FALSE(buyButton(w, e.index).interactable()) << e.index;
  // The rows come back in catalogue order, whatever the order of buying.
  ASSERT_EQ(w.inventoryRows().size(), 4u);
  // Catalogue item 3 is in row 2, because item 2, the spears, was not bought and rows hold owned
  // items without gaps.
  EXPECT_EQ(w.market().ıtemInfos[3].ItemName,
            w.inventoryRows()[2]->transform().child(3)->gameObject().component<eng::ui::Label>()->text());
}

// A key being present proves nothing; its value must be the marker that belongs to it. Otherwise
// the item counts as not bought, a warning is logged and no inventory row is made.
TEST(Purchase, StoredMarkersOnlyCountWhenExact) {
  ShopWorld w("exact-markers");
  w.prefs->setFloat(keys::Purchase0, keys::Purchase1Owned);  // 0.2 under the axe's key
  // The next float above the right marker, the smallest possible error: a comparison with a
  // tolerance would accept it.
  w.prefs->setFloat(keys::Purchase1, std::nextafter(keys::Purchase1Owned, 1.0f));
  w.prefs->setInt(keys::Envanteraxe, 1);
  w.start(0);
  EXPECT_TRUE(w.logged(eng::LogLevel::Warning, "Haskey Okunmadı!"));
  EXPECT_FALSE(w.market().ıtemInfos[0].ItemPurchase);
  EXPECT_FALSE(w.market().ıtemInfos[1].ItemPurchase);
  EXPECT_TRUE(w.inventoryRows().empty());
}

// One button does both, and the background is shown exactly when the panel is not.
TEST(ShopPanel, OpensHidingTheBackgroundAndClosesAgain) {
  ShopWorld w("panel");
  w.start(0);
  ASSERT_TRUE(w.click("/Canvas/ShopButton"));
  EXPECT_TRUE(w.shown("/Canvas/Shop"));
  EXPECT_FALSE(w.shown("/Canvas/Background"));
  ASSERT_TRUE(w.click("/Canvas/ShopButton"));
  EXPECT_FALSE(w.shown("/Canvas/Shop"));
  EXPECT_TRUE(w.shown("/Canvas/Background"));
}

// The catalogue's indices mean fixed items; a level that lists anything else is refused.
TEST(Catalogue, ALevelWithAnyOtherCatalogueIsRefused) {
  const std::string text = shoptest::sceneText(0, {});
  const std::string last = R"(, {"ItemName": "Sağlık İksiri", "ItemPrice": 20, "ımage": "item6", "ItemModel": null})";
  // The edits below replace this exact text, so a change in how the scene text is written must
  // stop the test here: replace throws when given the npos of a failed find.
  ASSERT_NE(text.find(last), std::string::npos);
  // Returns an edited copy and changes the first match only, so the cases do not affect each other
  // and the original text stays valid.
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    // Both this and the next field are looked for as parts of the loader's error, so the full path
    // and wording may be longer. For the negative price the path must name entry 1, the one priced
    // 80.
    const char* where;
    const char* expected;
  };
  const Case cases[] = {
      {"six entries", replaced(last, ""), "/ıtemInfos", "seven catalogue entries"},
      {"eight entries", replaced(last, last + R"(, {"ItemName": "Yay", "ItemPrice": 5})"), "/ıtemInfos",
       "seven catalogue entries"},
      {"a negative price", replaced(R"("ItemPrice": 80)", R"("ItemPrice": -80)"), "/ıtemInfos/1/ItemPrice",
       "0 gold or more"},
  };
  ShopWorld w("catalogue");
  eng::LevelLoader loader(w.engine);
  for (const Case& c : cases) {
    const eng::LoadResult result = loader.loadText(c.text, "menu.json", 0);
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.error.path.find(c.where), std::string::npos) << c.name << ": " << result.error.message();
    EXPECT_NE(result.error.expected.find(c.expected), std::string::npos) << c.name << ": " << result.error.message();
  }
  // The unedited text must load with the same loader, which shows that the edits caused the
  // refusals and that a refused level does not spoil the next load.
  EXPECT_TRUE(loader.loadText(text, "menu.json", 0));
}

// Spears cost 10: 25 gold buys one (15 left), then a second (5 left), and the third is refused.
// The first purchase must already store the count, the inventory key and the press count.
TEST(Spears, EveryPurchaseIsStoredTheFirstOneToo) {
  ShopWorld w("spears");
  w.prefs->setInt(keys::Gold, 25);
  w.start(0);
  clickBuy(w, 2);
  EXPECT_EQ(Market::Mz_sayi, 1);
  EXPECT_EQ(w.label("/Canvas/Spears").text(), "1");
  EXPECT_EQ(w.inventoryRows().size(), 1u);
  EXPECT_EQ(w.prefs->getInt(keys::Mizrak), 1);
  EXPECT_EQ(w.prefs->getInt(keys::Envanter2), keys::Envanter2Slot);
  EXPECT_EQ(w.prefs->getInt(keys::Tekseferlik), 1);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 15);
  clickBuy(w, 2);
  clickBuy(w, 2);  // 5 gold left: refused, counted
  EXPECT_EQ(w.label("/Warning/Succes/Line").text(), "Yetersiz Miktar !");
  // A second purchase raises the count but adds no second row.
  EXPECT_EQ(w.inventoryRows().size(), 1u);
  EXPECT_EQ(w.prefs->getInt(keys::Mizrak), 2);
  // The refused third press is counted in the running scene only: the store keeps 2 while
  // spearPresses says 3.
  EXPECT_EQ(w.prefs->getInt(keys::Tekseferlik), 2);
  EXPECT_EQ(w.market().spearPresses(), 3);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 5);
  // The spear button is never disabled.
  EXPECT_TRUE(buyButton(w, 2).interactable());
}

// Counts read from the store are forced into their range at the start, each with a warning: spears
// to 20, potions to 999, and a negative press count becomes 0.
TEST(Spears, AStoredCountPastTheBoundIsClampedAndTheShopSellsNoMore) {
  ShopWorld w("spears");
  w.prefs->setInt(keys::Gold, 500);
  w.prefs->setInt(keys::Mizrak, 2147483647);  // edited by hand: a level would never finish making them
  w.prefs->setInt(keys::Iksir, 5000);
  w.prefs->setInt(keys::Tekseferlik, -7);
  w.start(0);
  EXPECT_EQ(Market::Mz_sayi, keys::MaxSpears);
  // The key's name is spelled out in UTF-8 bytes. A hex escape runs on over any hex digits that
  // follow it; the z after B1 is not one, so it ends where it should.
  EXPECT_TRUE(w.logged(eng::LogLevel::Warning, "the store holds 2147483647 under M\xC4\xB1zrak; counted as 20"));
  EXPECT_TRUE(w.logged(eng::LogLevel::Warning, "counted as 999"));
  EXPECT_EQ(w.market().spearPresses(), 0);
  EXPECT_EQ(w.label("/Canvas/Spears").text(), "20");
  // With 500 gold the price is no obstacle, so the refusal can only come from the full count. The
  // message is the one used for too little gold.
  clickBuy(w, 2);  // the quiver is full: refused, and no gold taken
  EXPECT_EQ(w.label("/Warning/Succes/Line").text(), "Yetersiz Miktar !");
  EXPECT_EQ(Market::Mz_sayi, keys::MaxSpears);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 500);
  clickBuy(w, 6);  // as are potions past theirs
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 500);
}

// A potion costs 20 and a herb 5: 30 gold becomes 10, then 5, and the second potion is refused.
TEST(Potions, BoughtCountedAndStored) {
  ShopWorld w("potions");
  w.prefs->setInt(keys::Gold, 30);
  // Counted as 0 at the start, so one purchase gives 1 and not -2.
  w.prefs->setInt(keys::Ot, -3);  // edited by hand
  w.start(0);
  EXPECT_TRUE(w.logged(eng::LogLevel::Warning, "counted as 0"));
  clickBuy(w, 6);
  clickBuy(w, 5);
  clickBuy(w, 6);  // 5 gold left
  EXPECT_EQ(w.label("/Warning/Succes/Line").text(), "Yetersiz Miktar !");
  EXPECT_EQ(w.label("/Canvas/Potion").text(), "1");
  EXPECT_EQ(w.label("/Canvas/Herb").text(), "1");
  EXPECT_EQ(w.prefs->getInt(keys::Iksir), 1);
  EXPECT_EQ(w.prefs->getInt(keys::Ot), 1);
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 5);
}

}  // namespace

namespace {

// A store written by an earlier build whose game was killed in the middle of a weapon's purchase
// holds one of the weapon's two keys: the weapon is the player's, and never charged for twice.
struct HalfPurchase {
  const char* title;
  int item;
  bool slotStored;  // the inventory key; otherwise the owned marker
};

// gtest finds this by its argument type and prints the title in a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const HalfPurchase& c, std::ostream* os) { *os << c.title; }

class HalfPurchases : public testing::TestWithParam<HalfPurchase> {};

// Either key alone must be enough: the item counts as owned, gets its inventory row and is refused
// when clicked. The value still has to be the exact marker, as the marker test above requires.
TEST_P(HalfPurchases, AWeaponAnyOfItsKeysShowsOwnedIsNotSoldAgain) {
  const HalfPurchase& c = GetParam();
  ShopWorld w(std::string("half-") + c.title);
  w.prefs->setInt(keys::Gold, 1000);
  struct Keys {
    std::string_view slot;
    std::int32_t slotMarker;
    std::string_view owned;
    float ownedMarker;
  };
  // Any item other than the axe gets the big sword's keys, so a case for another weapon needs its
  // own entry here first.
  const Keys k = c.item == shop::kAxe
                     ? Keys{keys::Envanteraxe, keys::EnvanteraxeSlot, keys::Purchase0, keys::Purchase0Owned}
                     : Keys{keys::Envanter4, keys::Envanter4Slot, keys::Purchase4, keys::Purchase4Owned};
  // Writes one of the two keys and leaves the other absent, which is the state a purchase cut off
  // halfway leaves behind.
  if (c.slotStored) w.prefs->setInt(k.slot, k.slotMarker);
  else w.prefs->setFloat(k.owned, k.ownedMarker);
  w.start(0);
  EXPECT_FALSE(buyButton(w, c.item).interactable());
  buyButton(w, c.item).setInteractable(true);  // even a click that gets through buys nothing
  clickBuy(w, c.item);
  EXPECT_EQ(w.label("/Warning/Succes/Line").text(), "Zaten Eklendi !");
  EXPECT_EQ(w.prefs->getInt(keys::Gold), 1000) << "not charged again";
  // The amount in the running game and the stored one are checked separately, since a charge could
  // reach one without the other.
  EXPECT_EQ(w.manager().altin, 1000);
  EXPECT_EQ(w.inventoryRows().size(), 1u) << "and it is in the inventory";
}

// The axe is tried with each key missing in turn, the big sword with its marker missing.
INSTANTIATE_TEST_SUITE_P(EarlierBuilds, HalfPurchases,
                         testing::Values(HalfPurchase{"AxeSlotWithoutMarker", shop::kAxe, true},
                                         HalfPurchase{"AxeMarkerWithoutSlot", shop::kAxe, false},
                                         HalfPurchase{"BigSwordSlotWithoutMarker", shop::kBigSword, true}),
                         [](const testing::TestParamInfo<HalfPurchase>& i) { return std::string(i.param.title); });

}  // namespace
