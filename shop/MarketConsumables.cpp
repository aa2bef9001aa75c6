// Market: the counted consumables, spears, herbs and health potions.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Shown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "flow/Wallet.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"

namespace {

constexpr eng::Vec4 kRed{0.89f, 0.23f, 0.21f, 1.0f};

void showCount(eng::ui::Label* label, int count) {
  if (label) label->setText(std::to_string(count));
}

}  // namespace

void Market::readCounts() {
  // A hand-edited store must not leave the player owing potions or spears, nor make a level
  // build a million spears.
  if (eng::Prefs* store = flow::store(*this)) {
    b = flow::storedCount(*this, *store, keys::Ot, keys::MaxPotions);
    c = flow::storedCount(*this, *store, keys::Iksir, keys::MaxPotions);
    Mz_sayi = flow::storedCount(*this, *store, keys::Mizrak, keys::MaxSpears);
  }
  showCount(OTPotionText, b);
  showCount(HPotiontext, c);
  showCount(Mizraktext, Mz_sayi);
}

void Market::AddMz(int i) {
  ++tekseferlikekleme;
  ItemInfo* e = entry(i);
  if (!e || !present(test1, "test1")) return;
  // A full quiver is refused as a short purse is, and costs nothing.
  if (gold() < e->ItemPrice || e->ItemPrice < 0 || Mz_sayi >= keys::MaxSpears) {
    showMessage(eng::text::N_("Yetersiz Miktar !"), kRed, warningimage);
    return;
  }
  ++Mz_sayi;
  showCount(Mizraktext, Mz_sayi);
  // The very first press adds the spears' row at once; later ones find it rebuilt from the store.
  if (tekseferlikekleme == 1) addInventoryEntry(i);
  // Every purchase is stored, the first one too: otherwise its spear and its gold would live
  // only until the scene ends.
  // The spear, its row, the press count and the gold reach the store together or not at all.
  eng::Prefs* store = flow::store(*this);
  std::optional<eng::Prefs::Transaction> together;
  if (store) {
    together.emplace(*store);
    store->setInt(keys::Mizrak, Mz_sayi);
    store->setInt(keys::Envanter2, keys::Envanter2Slot);
    store->setInt(keys::Tekseferlik, tekseferlikekleme);
  }
  engine().log().event("purchase", std::to_string(i) + " " + e->ItemName);
  flow::Wallet(*test1).spend(e->ItemPrice);
  if (together) together->commit();
  showGold();
}

void Market::AddPotion(int deger) {
  if (deger != shop::kHerb && deger != shop::kHealthPotion) return;
  ItemInfo* e = entry(deger);
  if (!e || !present(test1, "test1")) return;
  int& held = deger == shop::kHealthPotion ? c : b;
  if (gold() < e->ItemPrice || e->ItemPrice < 0 || held >= keys::MaxPotions) {
    showMessage(eng::text::N_("Yetersiz Miktar !"), kRed, warningimage);
    return;
  }
  // The potion and the gold reach the store together or not at all.
  eng::Prefs* store = flow::store(*this);
  std::optional<eng::Prefs::Transaction> together;
  if (store) together.emplace(*store);
  if (deger == shop::kHealthPotion) {
    ++c;
    showCount(HPotiontext, c);
    if (store) store->setInt(keys::Iksir, c);
  } else {
    ++b;
    showCount(OTPotionText, b);
    if (store) store->setInt(keys::Ot, b);
  }
  engine().log().event("purchase", std::to_string(deger) + " " + e->ItemName);
  flow::Wallet(*test1).spend(e->ItemPrice);
  if (together) together->commit();
  showGold();
}

void Market::drink(int& held, float barGain, float health, eng::ui::Label* countText, std::string_view key) {
  if (!present(playerExample, "playerExample") || playerExample->anacan >= 100.0f) return;
  // Nothing to drink: no healing out of an empty bottle.
  if (held <= 0) return;
  --held;
  if (playerExample->canimage) playerExample->canimage->setFill(playerExample->canimage->fill() + barGain);
  playerExample->anacan += health;
  showCount(countText, held);
  if (eng::Prefs* store = flow::store(*this)) store->setInt(key, held);
}

void Market::OtUse() { drink(b, 0.3f, 30.0f, OTPotionText, keys::Ot); }

void Market::HealthUse() { drink(c, 0.9f, 100.0f, HPotiontext, keys::Iksir); }

void Market::HealthSpawn(int itemindex) {
  if (itemindex != shop::kHerb && itemindex != shop::kHealthPotion) return;
  if (!present(playerExample, "playerExample")) return;
  if (itemindex == shop::kHealthPotion) {
    playerExample->anacan = std::min(playerExample->anacan + 100.0f, 100.0f);
    playerExample->ControlCanMarket();
    scene().log().info("6\tOT\tENVANTER");
  } else {
    playerExample->anacan += 50.0f;
    playerExample->ControlCanMarket();
    scene().log().info("5\tET\tENVANTER");
  }
}

void Market::MZSpawn() {
  if (Mz_sayi > 0) showCount(Mizraktext, Mz_sayi);
  if (Mz_sayi <= 0) return;
  ItemInfo* spears = entry(shop::kSpears);
  eng::GameObject* model = spears ? spears->ItemModel : nullptr;
  if (!present(eng::alive(model) ? model : nullptr, "spear model (catalogue entry 2's ItemModel)") ||
      !present(playerExample, "playerExample"))
    return;
  for (int k = 0; k < Mz_sayi; ++k) {
    eng::GameObject& copy = scene().instantiate(*model, model->transform().parent());
    eng::Body* body = copy.component<eng::Body>();
    present(body, "body on the spear model");
    playerExample->spear.spares.push_back({&copy, body});
    copy.setActive(false);
    model->setActive(false);
  }
}
