#pragma once
// The view the renderer draws from: the first running camera in tree order. It looks along
// its object's +Z (forward) with +Y up; sky and fog belong to it so each level sets its mood.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng {

class Transform;

struct Camera : Component {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 300.0f;
  Vec4 skyColor{0.53f, 0.70f, 0.88f, 1.0f};
  Vec4 fogColor{0.70f, 0.78f, 0.86f, 1.0f};
  // Linear fog from fogStart to fogEnd (world units from the eye); none when fogEnd <= fogStart.
  float fogStart = 40.0f;
  float fogEnd = 160.0f;

  static void reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("skyColor", &Camera::skyColor)
        .field("fogColor", &Camera::fogColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd);
  }

  // Clip-space projection (depth -1..1) for a viewport of this width / height.
  Mat4 projection(float aspect) const;
  bool hasFog() const { return fogEnd > fogStart; }
};

// World to eye space for an eye at `t`'s world pose (scale ignored). Eye space is the usual
// right-handed one, looking down -Z: the world's left-handed frame is mirrored in Z here so
// the picture is not.
Mat4 viewMatrix(const Transform& t);
Mat4 viewMatrix(Vec3 position, Quat rotation);

// Where a world point appears: x 0 (left) .. 1 (right), y 0 (bottom) .. 1 (top), z its
// distance in front of the eye (negative behind it).
Vec3 worldToViewport(const Camera& camera, const Transform& eye, Vec3 world, float aspect);

}  // namespace eng
