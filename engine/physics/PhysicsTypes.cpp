/*
 * Makes the physics components known to the engine by their level data names, and adds a scene
 * hook that asks for the PhysicsWorld, so that a scene has one even before a component needs it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"

namespace eng {

void registerPhysicsTypes(Engine& engine) {
  TypeRegistry& t = engine.types();
  t.add<Body>("Body");
  t.add<BoxCollider>("BoxCollider");
  t.add<SphereCollider>("SphereCollider");
  t.add<CapsuleCollider>("CapsuleCollider");
  t.add<MeshCollider>("MeshCollider");
  t.add<CharacterMover>("CharacterMover");
  t.add<Ragdoll>("Ragdoll");
  engine.addSceneModule([](Scene& scene) { scene.module<PhysicsWorld>(); });
}

}  // namespace eng
