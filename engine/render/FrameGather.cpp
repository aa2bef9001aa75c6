/*
 * Flattens the scene's transform trees into one frame's draw list in a single depth-first walk.
 * gatherFrame resets the output and starts visit at each root with an identity matrix; visit
 * composes world matrices on the way down, hands shapes to appendShapeParts and keeps the first
 * camera and light it meets. Flash strength travels down beside the matrix. The shake comes last,
 * because it needs the eye rotation the walk found.
 */
#include "engine/render/FrameGather.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/HitFeedback.h"
#include "engine/render/Shape.h"

namespace eng {

namespace {

Mat4 localMatrix(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

// A flash lifts a body's colours this far towards white at its height.
constexpr float kFlashWhite = 0.75f;

struct Flashes {
  const HitFeedback* feedback;  // null: no flash runs
  double now;
};

void visit(const Transform& t, const Mat4& parentWorld, float flash, const Flashes& flashes, FrameContents& out) {
  const GameObject& go = t.gameObject();
  // Returning here drops the whole subtree, since children are only reached at the end of this
  // call.
  if (!go.activeInHierarchy()) return;
  const Mat4 world = parentWorld * localMatrix(t);
  // The stronger of the inherited flash and the object's own wins, so overlapping flashes never
  // add up past full strength.
  if (flashes.feedback) flash = std::max(flash, flashes.feedback->flashOf(go, flashes.now));
  for (const auto& c : go.allComponents()) {
    if (!c->running()) continue;
    if (const auto* shape = dynamic_cast<const Shape*>(c.get())) {
      // A capsule appends up to three parts, so the tint below runs from this index to the end.
      const std::size_t first = out.items.size();
      appendShapeParts(*shape, world, out.items);
      if (flash > 0.0f)
        for (std::size_t i = first; i < out.items.size(); ++i) {
          Vec4& color = out.items[i].color;
          // At full flash a channel of 0.2 becomes 0.2 * 0.25 + 0.75 = 0.8; alpha is kept.
          color = Vec4(glm::mix(Vec3(color), Vec3(1.0f), flash * kFlashWhite), color.a);
        }
    } else if (const auto* cam = dynamic_cast<const Camera*>(c.get())) {
      if (!out.camera) {
        out.camera = cam;
        out.eyePosition = t.position();
        out.eyeRotation = t.rotation();
      }
    } else if (const auto* light = dynamic_cast<const DirectionalLight*>(c.get())) {
      if (!out.light) {
        out.light = light;
        const Vec3 d = t.forward();
        // A forward of almost no length cannot be normalised, so the default direction set by
        // gatherFrame stays.
        if (glm::dot(d, d) > 1e-12f) out.lightDirection = glm::normalize(d);
      }
    }
  }
  for (const Transform* child : t.children()) visit(*child, world, flash, flashes, out);
}

}  // namespace

void appendShapeParts(const Shape& shape, const Mat4& world, std::vector<DrawItem>& out) {
  const Mat4 at = world * glm::translate(Mat4(1.0f), shape.offset);
  const float d = 2.0f * std::max(shape.radius, 0.0f);
  auto add = [&](UnitMesh mesh, const Mat4& m) { out.push_back(DrawItem{m, shape.color, mesh, shape.castShadows}); };
  switch (shape.kind) {
    case ShapeKind::Box: add(UnitMesh::Cube, glm::scale(at, glm::max(shape.size, Vec3(0.0f)))); break;
    case ShapeKind::Sphere: add(UnitMesh::Sphere, glm::scale(at, Vec3(d))); break;
    case ShapeKind::Cylinder: add(UnitMesh::Cylinder, glm::scale(at, Vec3(d, std::max(shape.height, 0.0f), d))); break;
    case ShapeKind::Plane:
      add(UnitMesh::Plane, glm::scale(at, Vec3(std::max(shape.size.x, 0.0f), 1.0f, std::max(shape.size.z, 0.0f))));
      break;
    case ShapeKind::Capsule: {
      // The height includes both caps: radius 0.5 and height 2 give d = 1 and body = 1, with
      // spheres at +0.5 and -0.5 and tips at +1 and -1. A height of d or less leaves no cylinder
      // and two spheres in the same place.
      const float body = std::max(shape.height - d, 0.0f);
      if (body > 0.0f) add(UnitMesh::Cylinder, glm::scale(at, Vec3(d, body, d)));
      add(UnitMesh::Sphere, glm::scale(glm::translate(at, Vec3(0.0f, body * 0.5f, 0.0f)), Vec3(d)));
      add(UnitMesh::Sphere, glm::scale(glm::translate(at, Vec3(0.0f, -body * 0.5f, 0.0f)), Vec3(d)));
      break;
    }
  }
}

void gatherFrame(const Scene& scene, FrameContents& out, const HitFeedback* feedback, double now) {
  out.items.clear();
  out.camera = nullptr;
  out.light = nullptr;
  // Without this reset, a frame with no running camera would keep the previous frame's eye.
  out.eyePosition = FrameContents{}.eyePosition;
  out.eyeRotation = FrameContents{}.eyeRotation;
  out.lightDirection = FrameContents{}.lightDirection;
  const Flashes flashes{feedback && feedback->anyFlash(now) ? feedback : nullptr, now};
  for (const Transform* root : scene.rootTransforms()) visit(*root, Mat4(1.0f), 0.0f, flashes, out);
  if (feedback) out.eyePosition += feedback->shakeOffset(now, out.eyeRotation);
}

}  // namespace eng
