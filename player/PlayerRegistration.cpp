#include "player/PlayerRegistration.h"

#include "engine/Engine.h"
#include "player/JoystickPlayerExample.h"
#include "player/controlpad.h"
#include "player/mycamera.h"

namespace player {

void registerPlayer(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<JoystickPlayerExample>("JoystickPlayerExample");
  t.add<mycamera>("mycamera");
  t.add<controlpad>("controlpad");
}

}  // namespace player
