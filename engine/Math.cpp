/*
 * Converts between Euler angles and quaternions, wraps angles and moves values towards a target.
 * Both conversions depend on the same order of roll, pitch and yaw, so a change to one needs the
 * matching change in the other. The smoothing functions share one step and keep no state here: the
 * caller must pass the same velocity again on the next call.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat quatFromEuler(Vec3 d) {
  const Quat yaw = glm::angleAxis(d.y * kDegToRad, kUp);
  const Quat pitch = glm::angleAxis(d.x * kDegToRad, kRight);
  const Quat roll = glm::angleAxis(d.z * kDegToRad, kForward);
  return glm::normalize(yaw * pitch * roll);
}

Vec3 eulerFromQuat(const Quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  // Within about 0.26 degrees of vertical, cos(pitch) nears 0 and both pairs of atan2 arguments
  // shrink with it, so yaw and roll can no longer be told apart.
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold roll into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return Quat{1, 0, 0, 0};
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-8f) return Quat{1, 0, 0, 0};
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // When up is parallel to forward the cross product vanishes, so another axis stands in: kUp, or
  // kForward if forward itself is nearly vertical.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;  // columns: where +X, +Y and +Z go
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in a float, which is
  // outside the range.
  if (a >= 360.0f) a = 0.0f;
  return a;
}

// From 350 to 10 the raw difference is -340, which becomes 20.
float deltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

namespace {
float along(float a, float b) { return a * b; }
float along(Vec3 a, Vec3 b) { return glm::dot(a, b); }

// The one critically damped smoothing step, for scalars and vectors alike.
template <class T> T smoothDampStep(T current, T target, T& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of exp(-x); at dt 0 it is 1, so value and velocity stay as they
  // were.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const T change = current - target;
  const T tmp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * tmp) * e;
  T output = target + (change + tmp) * e;
  // Overshoot: the output lies past the target in the direction of travel.
  if (along(target - current, output - target) > 0.0f) {
    output = target;
    velocity = T(0.0f);
  }
  return output;
}
}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  return smoothDampStep(current, target, velocity, smoothTime, dt);
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // From 350 to 10 the target becomes 370, so the result may leave [0, 360); it is not wrapped.
  return smoothDampStep(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  return smoothDampStep(current, target, velocity, smoothTime, dt);
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

}  // namespace eng
