#include "dialog/DialogRegistration.h"

#include "dialog/Quest.h"
#include "engine/Engine.h"

namespace dialog {

void registerDialog(eng::Engine& engine) { engine.types().add<Quest>("Quest"); }

}  // namespace dialog
