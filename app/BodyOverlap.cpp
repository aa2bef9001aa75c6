/*
 * Compares the player's mover with each living soldier's enabled capsule on the x-z plane and
 * keeps the deepest overlap; without an enabled mover the default result comes back.
 */
#include "app/BodyOverlap.h"

#include <glm/geometric.hpp>

#include "combat/BotClass.h"
#include "engine/Scene.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Colliders.h"

namespace app {

Overlap bodyOverlap(eng::Scene& scene) {
  Overlap worst;
  eng::GameObject* player = scene.findByPath("/Viking");
  const eng::CharacterMover* mover = player ? player->component<eng::CharacterMover>() : nullptr;
  if (!mover || !mover->enabled()) return worst;
  const eng::Vec3 at = player->transform().position();
  for (BotClass* b : scene.findComponents<BotClass>()) {
    const eng::CapsuleCollider* body = b->gameObject().component<eng::CapsuleCollider>();
    if (!b->living() || !body || !body->enabled()) continue;
    const eng::Vec3 there = b->transform().position();
    const float apart = glm::length(eng::Vec2(there.x - at.x, there.z - at.z));
    // Radii of 0.5 and 0.4 with centres 0.7 apart give a depth of 0.2; at 1.2 apart it is -0.3.
    const float depth = mover->radius + body->radius - apart;
    if (depth > worst.depth) worst = {depth, b->gameObject().name};
  }
  return worst;
}

}  // namespace app
