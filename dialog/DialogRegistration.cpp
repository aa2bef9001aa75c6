/*
 * Enters the dialog component types in the engine's type registry, each under the name of its
 * class.
 */
#include "dialog/DialogRegistration.h"

#include "dialog/GameDialog.h"
#include "dialog/GameDialog2.h"
#include "dialog/Quest.h"
#include "dialog/Talk.h"
#include "engine/Engine.h"

namespace dialog {

void registerDialog(eng::Engine& engine) {
  eng::TypeRegistry& t = engine.types();
  t.add<Quest>("Quest");
  t.add<GameDialog>("GameDialog");
  t.add<GameDialog2>("GameDialog2");
  t.add<Talk>("Talk");
}

}  // namespace dialog
