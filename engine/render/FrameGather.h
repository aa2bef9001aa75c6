#pragma once
// What one frame shows, read from the scene's transforms: the eye, the sun and every running
// shape as unit meshes placed in the world. Pure data: the desktop renderer turns it into GL
// calls, tests read it directly.
#include <vector>

#include "engine/Math.h"
#include "engine/render/UnitMeshes.h"

namespace eng {

class Scene;
struct Camera;
struct DirectionalLight;

struct DrawItem {
  Mat4 model;  // unit mesh -> world
  Vec4 color;
  UnitMesh mesh;
  bool castShadows;
};

struct FrameContents {
  // The first running camera in tree order, and its object's world pose; null when none.
  const Camera* camera = nullptr;
  Vec3 eyePosition{0.0f, 2.0f, -8.0f};
  Quat eyeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The first running directional light; null when none (the renderer then uses a default sun).
  const DirectionalLight* light = nullptr;
  Vec3 lightDirection = glm::normalize(Vec3(0.35f, -1.0f, 0.45f));  // the way the rays travel
  std::vector<DrawItem> items;
};

class HitFeedback;

// Fills `out` from the scene (its item storage is reused from frame to frame). With `feedback`,
// what flashes at `now` (its real time) is drawn lighter, and the eye stands where a shake puts it.
void gatherFrame(const Scene& scene, FrameContents& out, const HitFeedback* feedback = nullptr, double now = 0.0);

// The unit-mesh parts that draw `shape` on an object whose world matrix is `world`; a capsule is
// a cylinder with a sphere on each end.
struct Shape;
void appendShapeParts(const Shape& shape, const Mat4& world, std::vector<DrawItem>& out);

}  // namespace eng
