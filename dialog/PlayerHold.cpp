/*
 * Pairs the shared flag with mine_, so a release without a take leaves the flag alone.
 */
#include "dialog/PlayerHold.h"

#include "player/JoystickPlayerExample.h"

void PlayerHold::take() {
  JoystickPlayerExample::gamedialogjoys = true;
  mine_ = true;
}

void PlayerHold::release() {
  if (!mine_) return;
  JoystickPlayerExample::gamedialogjoys = false;
  mine_ = false;
}
