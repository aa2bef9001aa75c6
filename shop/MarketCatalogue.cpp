// Market: creation, the shop list built from the catalogue, purchases and the shop panel.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Shown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "flow/Wallet.h"
#include "flow/test.h"
#include "shop/Envanter.h"
#include "shop/Market.h"
#include "shop/RowLayout.h"
#include "shop/btnetkilesim.h"

namespace {
// Message colours: already owned, bought, refused.
constexpr eng::Vec4 kYellow{0.89f, 0.83f, 0.01f, 1.0f};
constexpr eng::Vec4 kGreen{0.28f, 0.76f, 0.52f, 1.0f};
constexpr eng::Vec4 kRed{0.89f, 0.23f, 0.21f, 1.0f};
// Not a message colour: it goes on the caption of a row's buy button once the item is sold.
constexpr eng::Vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Children of a shop row.
constexpr int kRowPicture = 1;
constexpr int kRowPrice = 2;
// The first child of this button is the caption that PurchaseButtonControl and OnShopBtnClicked
// rewrite.
constexpr int kRowBuy = 3;
constexpr int kRowName = 5;

// Passes null through, so the lookup of a child that may be absent can be chained into it and
// tested once at the end.
eng::ui::Label* labelOf(eng::GameObject* go) { return go ? go->component<eng::ui::Label>() : nullptr; }

}  // namespace

void Market::onCreate() {
  // Shared flags of the scene before: its spear button is gone, and no soldier of this scene has
  // measured anything yet.
  insterectable = nullptr;
  mesafeC = false;
  if (inGameLevel()) {
    eng::ui::Image** images[] = {&AttackbutonImage0, &AttackbutonImage1, &AttackbutonImage2};
    for (int n = 0; n < 3; ++n) {
      eng::ui::Button* button = n < static_cast<int>(AttackButton.size()) ? AttackButton[n] : nullptr;
      *images[n] = eng::alive(button) ? button->gameObject().component<eng::ui::Image>() : nullptr;
      if (!*images[n])
        scene().log().warn(gameObject().path() + ": attack button " + std::to_string(n) + " has no picture");
    }
  }
  if (ıtemInfos.size() != static_cast<std::size_t>(shop::kCatalogueSize))
    scene().log().warn(gameObject().path() + ": the catalogue holds " + std::to_string(ıtemInfos.size()) +
                       " entries; expected " + shop::kCatalogueExpected);
  if (!test1) scene().log().warn(gameObject().path() + ": Market has no level manager test1; nothing can be bought");

  eng::Prefs* store = flow::store(*this);
  if (store) {
    envanterint0 = store->getInt(keys::Envanteraxe);
    envanterint1 = store->getInt(keys::Envanter1);
    envanterint2 = store->getInt(keys::Envanter2);
    envanterint3 = store->getInt(keys::Envanter3);
    envanterint4 = store->getInt(keys::Envanter4);
  }
  readOwnedMarkers();
  if (store)
    tekseferlikekleme = flow::storedCount(*this, *store, keys::Tekseferlik, keys::MaxTekseferlik, tekseferlikekleme);
  envanter = gameObject().component<Envanter>();
  if (!envanter)
    scene().log().warn(gameObject().path() + ": Market has no Envanter beside it; the inventory list stays empty");
  buildShopList();
  readCounts();
  rebuildSavedRows();
  // The level manager reads the gold at its own creation; once it has, the shop shows it too.
  if (test1 && test1->created()) showGold();
  WeaponData = store ? store->getInt(keys::CurrentWeapon) : keys::weapon::None;
  if (inGameLevel()) {
    equipSavedWeapon();
    MZSpawn();
  }
}

void Market::readOwnedMarkers() {
  eng::Prefs* store = flow::store(*this);
  if (!store) return;
  purchase0 = store->getFloat(keys::Purchase0);
  purchase1 = store->getFloat(keys::Purchase1);
  if (!store->hasKey(keys::Purchase3)) scene().log().warn("Haskey Okunmadı!");
  purchase3 = store->getFloat(keys::Purchase3);
  purchase4 = store->getFloat(keys::Purchase4);
  // Exact equality: the writer stores these very constants. A purchase stores the owned marker
  // and the inventory slot together, but a store from an earlier build may hold only one of them
  // (that game was killed between its writes): either one makes the weapon the player's, never
  // sold again and in the inventory.
  struct Weapon {
    int index;
    bool marked;
    int& slot;
    std::int32_t slotMarker;
  };
  const Weapon weapons[] = {{shop::kAxe, purchase0 == keys::Purchase0Owned, envanterint0, keys::EnvanteraxeSlot},
                            {shop::kMongolSword, purchase1 == keys::Purchase1Owned, envanterint1, keys::Envanter1Slot},
                            {shop::kMace, purchase3 == keys::Purchase3Owned, envanterint3, keys::Envanter3Slot},
                            {shop::kBigSword, purchase4 == keys::Purchase4Owned, envanterint4, keys::Envanter4Slot}};
  for (const Weapon& w : weapons) {
    if (!w.marked && w.slot != w.slotMarker) continue;
    if (ItemInfo* e = entry(w.index)) e->ItemPurchase = true;
    w.slot = w.slotMarker;
  }
}

void Market::buildShopList() {
  if (!eng::alive(ScrollViewPanel) || ScrollViewPanel->childCount() == 0) {
    scene().log().warn(gameObject().path() +
                       ": the shop list needs ScrollViewPanel with the row template as its first child");
    return;
  }
  Slot = &ScrollViewPanel->child(0)->gameObject();
  // Rows beyond the seventh would sell what the store cannot remember.
  const int size = std::min(static_cast<int>(ıtemInfos.size()), shop::kCatalogueSize);
  for (int i = 0; i < size; ++i) {
    ItemInfo& e = ıtemInfos[i];
    spawn = &scene().instantiate(*Slot, ScrollViewPanel);
    spawn->name = Slot->name + std::to_string(i);  // a path names one row: "Satir3" is the mace's
    spawn->setActive(true);
    shop::placeRow(*spawn, i);
    if (eng::GameObject* picture = flow::panelChild(spawn, kRowPicture))
      if (auto* image = picture->component<eng::ui::Image>()) image->setSprite(e.ımage);
    if (eng::ui::Label* price = labelOf(flow::panelChild(spawn, kRowPrice)))
      price->setText(std::to_string(e.ItemPrice));
    if (eng::ui::Label* name = labelOf(flow::panelChild(spawn, kRowName))) name->setText(e.ItemName);
    eng::GameObject* buy = flow::panelChild(spawn, kRowBuy);
    e.Buton = buy ? buy->component<eng::ui::Button>() : nullptr;
    if (!e.Buton) scene().log().warn(spawn->path() + ": the shop row has no buy button at child 3");

    if (i == shop::kSpears)
      btnetkilesim::AddEventlistener<int>(
          e.Buton, i, [this](int k) { AddMz(k); }, this);
    else if (i == shop::kHerb || i == shop::kHealthPotion)
      btnetkilesim::AddEventlistener<int>(
          e.Buton, i, [this](int k) { AddPotion(k); }, this);
    else
      btnetkilesim::AddEventlistener<int>(
          e.Buton, i, [this](int k) { OnShopBtnClicked(k); }, this);

    markOwnedAgain(i);
    PurchaseButtonControl(i, spawn);
    if (e.Buton) e.Buton->setInteractable(!e.ItemPurchase);
  }
  // Out of the list first, so that the row of entry i is child i from now on.
  Slot->transform().setParent(nullptr, /*keepWorldPose=*/false);
  scene().destroy(Slot);
}

// Repeats the ownership test for one row, just before it is drawn. The mace has no case here, so
// its stored marker takes effect through readOwnedMarkers alone.
void Market::markOwnedAgain(int itemindex) {
  ItemInfo* e = entry(itemindex);
  if (!e) return;
  switch (itemindex) {
    case shop::kAxe:
      if (purchase0 == keys::Purchase0Owned) e->ItemPurchase = true;
      break;
    case shop::kMongolSword:
      if (purchase1 == keys::Purchase1Owned) e->ItemPurchase = true;
      break;
    case shop::kBigSword:
      if (purchase4 == keys::Purchase4Owned) e->ItemPurchase = true;
      break;
    // The herb's marker comes from the level data only.
    case shop::kHerb:
      if (purchase5 == 0.6f) e->ItemPurchase = true;
      break;
    default: break;
  }
}

void Market::PurchaseButtonControl(int itemindex, eng::GameObject* object) {
  ItemInfo* e = entry(itemindex);
  eng::GameObject* buy = flow::panelChild(object, kRowBuy);
  if (!e || !buy) return;
  if (eng::ui::Label* label = labelOf(flow::panelChild(buy, 0)))
    label->setText(e->ItemPurchase ? eng::text::N_("Eklendi!") : eng::text::N_("Satın Al"));
}

void Market::OnShopBtnClicked(int itemindex) {
  ItemInfo* e = entry(itemindex);
  if (!e) return;
  if (e->ItemPurchase) {
    showMessage(eng::text::N_("Zaten Eklendi !"), kYellow, sariimage);
    return;
  }
  if (!test1) {
    scene().log().warn(gameObject().path() + ": no level manager to take the gold from; nothing bought");
    return;
  }
  if (e->ItemPrice < 0) {
    scene().log().warn(gameObject().path() + ": catalogue entry " + std::to_string(itemindex) +
                       " has a negative price; not sold");
    return;
  }
  if (gold() < e->ItemPrice) {
    showMessage(eng::text::N_("Yetersiz Miktar !"), kRed, warningimage);
    return;
  }
  showMessage(eng::text::N_("Başarıyla Eklendi !"), kGreen, succesimage);
  if (ScrollViewPanel)
    if (eng::Transform* row = ScrollViewPanel->child(itemindex))
      if (eng::GameObject* buy = flow::panelChild(&row->gameObject(), kRowBuy))
        if (eng::ui::Label* label = labelOf(flow::panelChild(buy, 0))) {
          label->setText(eng::text::N_("Eklendi!"));
          label->setColor(kBlack);
        }
  // The item, its owned marker and the gold reach the store together or not at all.
  eng::Prefs* store = flow::store(*this);
  std::optional<eng::Prefs::Transaction> together;
  if (store) together.emplace(*store);
  addInventoryEntry(itemindex);
  prefs(itemindex);
  e->ItemPurchase = true;

  if (store) {
    switch (itemindex) {
      case shop::kAxe:
        store->setFloat(keys::Purchase0, keys::Purchase0Owned);
        scene().log().info("Axe Satın Alındı!");
        break;
      case shop::kMongolSword: store->setFloat(keys::Purchase1, keys::Purchase1Owned); break;
      case shop::kMace: store->setFloat(keys::Purchase3, keys::Purchase3Owned); break;
      case shop::kBigSword: store->setFloat(keys::Purchase4, keys::Purchase4Owned); break;
      default: break;
    }
  }
  engine().log().event("purchase", std::to_string(itemindex) + " " + e->ItemName);
  flow::Wallet(*test1).spend(e->ItemPrice);
  if (together) together->commit();
  showGold();
}

// Each value written here is the one rebuildSavedRows compares against. Spears are not listed
// because AddMz writes their marker itself.
void Market::prefs(int sd) {
  eng::Prefs* store = flow::store(*this);
  if (!store) return;
  switch (sd) {
    case shop::kAxe: store->setInt(keys::Envanteraxe, keys::EnvanteraxeSlot); break;
    case shop::kMongolSword: store->setInt(keys::Envanter1, keys::Envanter1Slot); break;
    case shop::kMace: store->setInt(keys::Envanter3, keys::Envanter3Slot); break;
    case shop::kBigSword: store->setInt(keys::Envanter4, keys::Envanter4Slot); break;
    default: break;
  }
}

// One flag drives both sides: the backgrounds are shown exactly when the shop panel is hidden.
void Market::ShopTrue() {
  absd = !absd;
  for (eng::GameObject* background : arkaplan)
    if (eng::alive(background)) background->setActive(!absd);
  if (eng::alive(ShopMarcetAktiflik)) ShopMarcetAktiflik->setActive(absd);
  // The panel opens on the gold there is now, not on what the level data wrote.
  if (absd) showGold();
}

// Each widget is optional, so a scene without the symbol or the text still shows the remaining
// parts.
void Market::showMessage(std::string_view text, eng::Vec4 colour, const eng::ui::Sprite& symbol) {
  if (eng::alive(anaimage)) anaimage->setActive(true);
  if (Errortext) {
    Errortext->setText(std::string(text));
    Errortext->setColor(colour);
  }
  if (imagesymbol) imagesymbol->setSprite(symbol);
}

void Market::showGold() {
  if (!test1) return;
  const std::string gold = std::to_string(test1->altin);
  if (txt) txt->setText(gold);
  // The level manager's own gold display, where the scene has one, says the same.
  if (test1->Gold && test1->Gold != txt) test1->Gold->setText(gold);
}

// The pointer leads into the catalogue itself, so setting ItemPurchase through it is lasting. An
// index out of range gives a warning and null, which callers must test.
ItemInfo* Market::entry(int itemindex) {
  if (itemindex >= 0 && itemindex < static_cast<int>(ıtemInfos.size())) return &ıtemInfos[itemindex];
  scene().log().warn(gameObject().path() + ": the catalogue has no entry " + std::to_string(itemindex));
  return nullptr;
}

// Without a level manager this gives 0, which would still cover a price of 0; the buying methods
// therefore check test1 themselves first.
int Market::gold() {
  if (!test1) return 0;
  // A store edited by hand can hold any number; below 0 nothing can be bought until it is earned back.
  if (test1->altin < 0)
    warnOnce("negative gold", gameObject().path() + ": the gold is negative (" + std::to_string(test1->altin) +
                                  "); nothing can be bought until it is earned back");
  return test1->altin;
}

// With no level manager the answer is false, so rebuildInventoryRow then leaves the use buttons
// visible.
bool Market::inMenu() const { return test1 && test1->Menulevel; }
