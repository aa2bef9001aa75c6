#pragma once
// Registers the physics components ("Body", "BoxCollider", "SphereCollider", "CapsuleCollider",
// "MeshCollider", "CharacterMover", "Ragdoll") and gives every new scene its PhysicsWorld.
namespace eng {

class Engine;

void registerPhysicsTypes(Engine& engine);

}  // namespace eng
