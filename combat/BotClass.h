#pragma once
// The enemy soldier's behaviour. Only what the player controller needs so far: the class
// itself (the player lists every soldier's behaviour) and the count of spear targets left.
#include "engine/Component.h"
#include "engine/Reflection.h"

class BotClass : public eng::Component {
 public:
  // Spear targets left in the level.
  static inline int ListCountCont = 0;

  static void reflect(eng::TypeBuilder<BotClass>&) {}
};
