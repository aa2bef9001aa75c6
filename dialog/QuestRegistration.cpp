/*
 * Adds Quest to the engine's type registry under the name "Quest".
 */
#include "dialog/QuestRegistration.h"

#include "dialog/Quest.h"
#include "engine/Engine.h"

namespace dialog {

void registerQuest(eng::Engine& engine) { engine.types().add<Quest>("Quest"); }

}  // namespace dialog
