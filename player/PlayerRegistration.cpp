/*
 * Enters the player components in the engine's type registry, each under a string equal to its
 * class name; no component is created here.
 */
#include "player/PlayerRegistration.h"

#include "engine/Engine.h"
#include "player/CameraCue.h"
#include "player/Control.h"
#include "player/Hipsmizrakalma.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "player/Mzanyhit.h"
#include "player/animasyonlar.h"
#include "player/controlpad.h"
#include "player/dusmankilic.h"
#include "player/mycamera.h"

namespace player {

void registerPlayer(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  // The name is a separate string, so renaming a class does not change the name it is registered
  // under.
  t.add<JoystickPlayerExample>("JoystickPlayerExample");
  t.add<mycamera>("mycamera");
  t.add<controlpad>("controlpad");
  t.add<CameraCue>("CameraCue");
  t.add<animasyonlar>("animasyonlar");
  t.add<Control>("Control");
  t.add<LookAtWeapon>("LookAtWeapon");
  t.add<dusmankilic>("dusmankilic");
  t.add<Hipsmizrakalma>("Hipsmizrakalma");
  t.add<Mzanyhit>("Mzanyhit");
}

}  // namespace player
