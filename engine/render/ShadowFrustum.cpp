#include "engine/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

ShadowFrustum fitShadowFrustum(Vec3 eyePosition, Vec3 eyeForward, Vec3 lightDirection, float radius, int mapSize) {
  radius = std::max(radius, 0.01f);
  Vec3 dir = glm::dot(lightDirection, lightDirection) > 1e-12f ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
  // Most of the sphere lies ahead of the eye, where the player looks, with some room behind.
  Vec3 centre = eyePosition + eyeForward * (radius * 0.6f);
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Light space: a right-handed look-at along the rays (the mirror of the world frame does
  // not matter here: the same matrix writes and reads the map). The centre is snapped in a
  // frame that does not move with it, so the grid stays put.
  const Mat4 turn = glm::lookAt(Vec3(0.0f), dir, up);
  const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  const Vec3 c = Vec3(turn * Vec4(centre, 1.0f));
  const Vec2 snapped{std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel};
  // The eye sits 2 radii up-light of the centre.
  const Mat4 view = glm::translate(Mat4(1.0f), Vec3(-snapped.x, -snapped.y, -c.z - 2.0f * radius)) * turn;
  const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
  return {proj * view, centre, radius};
}

}  // namespace eng
