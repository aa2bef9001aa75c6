#pragma once
// The level's fixed colliders as walkable geometry: every solid collider that no body or
// mover carries, at its pose when the scene starts.
namespace eng {

class Scene;
struct NavGeometry;

void appendStaticColliders(const Scene& scene, NavGeometry& out);

}  // namespace eng
