#pragma once
// The weapon-event handler on the player. Only the shared flags other subsystems reach so far.
#include "engine/Component.h"

class Control : public eng::Component {
 public:
  // The finisher cinematic runs.
  static inline bool cine = false;
  // The current attack is a finisher.
  static inline bool Controlonceevent = false;
};
