#pragma once
// The shop and loadout. Only what the player controller reads so far: the attack flags that
// hold the player in place while a strike plays.
#include "engine/Component.h"
#include "engine/Reflection.h"

class Market : public eng::Component {
 public:
  // A sword strike is in progress.
  bool jysword = false;
  // An axe or mace strike is in progress.
  bool jybaxe = false;
  // Spear attack stance; only the level data sets it.
  bool jyarrow = false;

  static void reflect(eng::TypeBuilder<Market>& t) {
    t.field("jysword", &Market::jysword).field("jybaxe", &Market::jybaxe).field("jyarrow", &Market::jyarrow);
  }
};
