/*
 * Lets the engine know SoundEmitter by the type name level data uses.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"

namespace eng {

void registerAudio(Engine& engine) { engine.types().add<SoundEmitter>("SoundEmitter"); }

}  // namespace eng
