/*
 * Turns a camera and a pose into view and projection matrices, and world points into viewport
 * coordinates with depth in z.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace eng {

Mat4 Camera::projection(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * kDegToRad;
  const float nearZ = std::max(nearClip, 1e-4f);
  const float farZ = std::max(farClip, nearZ * 1.001f);
  return glm::perspective(fov, std::max(aspect, 1e-4f), nearZ, farZ);
}

Mat4 viewMatrix(Vec3 position, Quat rotation) {
  const Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  // The camera looks along its +z but glm::perspective down -z, hence the flip: a point 5 ahead
  // gets view z -5.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 viewMatrix(const Transform& t) { return viewMatrix(t.position(), t.rotation()); }

Vec3 worldToViewport(const Camera& camera, const Transform& eye, Vec3 world, float aspect) {
  const Vec4 viewPos = viewMatrix(eye) * Vec4(world, 1.0f);
  const Vec4 clip = camera.projection(aspect) * viewPos;
  // Near zero for a point level with the eye; the floor keeps the divisions finite.
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -viewPos.z};
}

}  // namespace eng
