#pragma once
// The weapon-draw component on the player. Only the drawn flags the player controller reads
// so far.
#include "engine/Component.h"
#include "engine/Reflection.h"

class animasyonlar : public eng::Component {
 public:
  // A sword is drawn.
  bool animsword = false;
  // An axe or mace is drawn.
  bool animaxe = false;
  // Spear stance.
  bool animarrow = false;

  static void reflect(eng::TypeBuilder<animasyonlar>& t) {
    t.field("animsword", &animasyonlar::animsword)
        .field("animaxe", &animasyonlar::animaxe)
        .field("animarrow", &animasyonlar::animarrow);
  }
};
