#pragma once
// The player's gold. The level manager holds it (test::altin, what the labels show) and the store
// keeps it under "Gold"; this is the one way either changes. Every change stores the new total
// at once and logs it. Earnings saturate at the ends of the 32-bit range instead of wrapping
// round; a spend takes only what is there: a price below 0 or above the gold buys nothing.
//
// A purchase that must store its item and its price together opens a store transaction
// (eng::Prefs::Transaction) around its writes and the spend.
class test;

namespace flow {

class Wallet {
 public:
  explicit Wallet(test& holder) : holder_(holder) {}

  // The stored gold becomes the holder's (at its creation); 0 without a store.
  void load();
  int gold() const;
  bool canAfford(int price) const;
  void add(int amount);
  // False, and nothing changes, when the price cannot be paid.
  bool spend(int price);

 private:
  void store();

  test& holder_;
};

}  // namespace flow
