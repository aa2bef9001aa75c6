/*
 * Both ways of changing the gold, add and spend, alter the holder's total first and then call
 * store, which writes it when there is a store and logs it in either case.
 */
#include "flow/Wallet.h"

#include <string>

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "flow/LevelRules.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "flow/test.h"

namespace flow {

void Wallet::load() {
  const eng::Prefs* prefs = flow::store(holder_);
  holder_.altin = prefs ? prefs->getInt(keys::Gold) : 0;
}

int Wallet::gold() const { return holder_.altin; }

// Without the lower bound, a price of -5 would pass and spend would add 5 gold.
bool Wallet::canAfford(int price) const { return price >= 0 && holder_.altin >= price; }

void Wallet::add(int amount) {
  holder_.altin = addGold(holder_.altin, amount);
  store();
}

bool Wallet::spend(int price) {
  if (!canAfford(price)) return false;
  holder_.altin -= price;
  store();
  return true;
}

void Wallet::store() {
  if (eng::Prefs* prefs = flow::store(holder_)) prefs->setInt(keys::Gold, holder_.altin);
  holder_.engine().log().event("gold", std::to_string(holder_.altin));
}

}  // namespace flow
