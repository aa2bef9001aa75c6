#pragma once
// One spear throw, from the press to the view handed back: where it stands, the enemy it aims at,
// how the kill will be shown, the spear in flight and the spares left. The player controller
// holds the level's throw (JoystickPlayerExample::spear) and runs it; the hips that catch the
// spear (Hipsmizrakalma), the spear's stop on the scenery (Mzanyhit) and the struck soldier's
// side of the kill (BotClass) read and write it there.
#include <vector>

#include "engine/Math.h"

namespace eng {
class Body;
class GameObject;
}  // namespace eng

struct SpearThrow {
  // Ready -> WoundUp (the throw animation plays) -> Taken (a spare in hand, aimed for 0.25 s)
  // -> Flying (steered every physics step) -> Settling (caught by an enemy's hips, or stopped by
  // the scenery) -> Ready. A throw starts only from Ready, and only the player controller's
  // handBack brings it back there.
  enum class Phase { Ready, WoundUp, Taken, Flying, Settling };

  // A spear and its physics body, which always go together.
  struct Spear {
    eng::GameObject* object = nullptr;
    eng::Body* body = nullptr;
  };

  Phase phase = Phase::Ready;
  // How the kill is shown, drawn at each throw: 0 or 1, the enemy falls and the camera stays
  // where it is; 2, the enemy floats while the camera circles it.
  int presentation = 0;
  bool floating() const { return presentation == 2; }
  // The enemy aimed at: an index into the player's Hit.
  int target = 0;
  // The spares, the next one to throw first.
  std::vector<Spear> spares;
  // The spear taken in hand and then thrown; it stays set after the throw (stuck in an enemy or
  // lying where it stopped) until the next one is taken.
  Spear thrown;
  // The aim is under way: the first release clears it, so an overlapping aim releases nothing.
  bool aiming = false;
  // The thrown spear flies and is steered every physics step.
  bool steered = false;
  // Set by the hips that caught the spear: the kill is being shown; the struck soldier has still
  // to settle it; it has settled it (the follow-up may give the HUD back).
  bool showingKill = false;
  bool awaitingSettlement = false;
  bool settled = false;
  // The last offset from the target's hip point to the flying spear.
  eng::Vec3 offset{0.0f};
  // Throws wound up so far: tells a wind-up's time limit whether its throw is still the one running.
  long woundUp = 0;
};
