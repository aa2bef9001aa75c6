/*
 * Gives the engine's single keep-alive slot to the first living object that asks, and refuses
 * others until that object is destroyed.
 */
#include "engine/scenes/KeepAlive.h"

#include "engine/Engine.h"

namespace eng {

bool keepAliveOnce(Engine& engine, GameObject& go) {
  GameObject* kept = engine.keptAlive();
  if (kept == &go) return true;
  if (alive(kept)) {
    engine.log().info(go.path() + " is not kept alive: " + kept->path() + " already is");
    return false;
  }
  if (!alive(&go)) return false;
  engine.keepAlive(&go);
  return true;
}

}  // namespace eng
