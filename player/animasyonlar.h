#pragma once
// The weapon-draw button's work on the player: draw or sheathe the chosen sword or axe family,
// raise the state machine's draw or sheath flag and lower it again a moment later. Its drawn
// flags tell the player controller which stance the player is in.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace eng::anim {
class StateMachine;
}

class Market;

class animasyonlar : public eng::Component {
 public:
  // The player's state machine.
  eng::anim::StateMachine* anim = nullptr;
  Market* market = nullptr;
  // An axe or mace is drawn.
  bool animaxe = false;
  // A sword is drawn.
  bool animsword = false;
  // Spear stance; only the level data sets it.
  bool animarrow = false;

  void onCreate() override;

  // The weapon-draw button.
  void drawenabled();
  eng::Routine itson();

  static void reflect(eng::TypeBuilder<animasyonlar>& t);

 private:
  void setFlag(const char* parameter, bool value);
};
