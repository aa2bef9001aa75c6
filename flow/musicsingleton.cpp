/*
 * Leaves one music player per engine: a new component first looks for the player the engine
 * already keeps, then either removes itself or has its own object kept, publishes itself in
 * instance and starts the music.
 */
#include "flow/musicsingleton.h"

#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scenes/KeepAlive.h"
#include "flow/Blackboard.h"

namespace {
// The live player of this engine, found through the object the engine keeps.
musicsingleton* keptPlayer(eng::Engine& engine) {
  eng::GameObject* kept = engine.keptAlive();
  if (!eng::alive(kept)) return nullptr;
  musicsingleton* player = kept->component<musicsingleton>();
  return eng::alive(player) ? player : nullptr;
}
}  // namespace

void musicsingleton::onBeforeCreate() {
  if (musicsingleton* kept = keptPlayer(engine()); kept && kept != this) {
    instance = kept;
    // Only this component goes: its object and sound source stay, silent.
    scene().destroy(this);
    return;
  }
  // No live player was found, but the engine can still decline this object; the component then
  // goes without touching instance or playing.
  if (!eng::keepAliveOnce(engine(), gameObject())) {
    scene().destroy(this);
    return;
  }
  instance = this;
  musicplay();
}

void musicsingleton::onDestroy() {
  // A copy that removed itself was never put in instance, so its end must not clear the surviving
  // player's pointer.
  if (instance == this) blackboard::ownerGone<musicsingleton>();
}

void musicsingleton::musicplay() {
  if (source) source->play();
  else engine().log().warn(gameObject().path() + ": the music player has no source to play");
}

eng::SoundEmitter* musicsingleton::playing(eng::Engine& engine) {
  musicsingleton* kept = keptPlayer(engine);
  return kept ? kept->source : nullptr;
}

void musicsingleton::reflect(eng::TypeBuilder<musicsingleton>& t) {
  t.field("source", &musicsingleton::source);
  t.op("musicplay", &musicsingleton::musicplay);
}
