#pragma once
// The music player: the first one loaded is kept alive across every scene load and plays;
// each later copy (the main menu loaded again, a level's own) removes its component at once.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "flow/Blackboard.h"

namespace eng {
class SoundEmitter;
}

class musicsingleton : public eng::Component {
 public:
  // The music player kept alive; empty until the first one is loaded.
  static inline musicsingleton* instance = nullptr;
  // Kept alive across every load: it goes only with the player it names.
  static inline const blackboard::Shared<musicsingleton> instanceRules{instance, "musicsingleton::instance",
                                                                       blackboard::OwnerGone};
  eng::SoundEmitter* source = nullptr;

  void onBeforeCreate() override;
  void onDestroy() override;

  // Plays the music from the start.
  void musicplay();

  // The music source of the player that is kept alive, or null. Safe to ask from any engine:
  // the kept object is asked, never a pointer left from an engine that has gone.
  static eng::SoundEmitter* playing(eng::Engine& engine);

  static void reflect(eng::TypeBuilder<musicsingleton>& t);
};
