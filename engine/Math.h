#pragma once
// Vectors, rotations and the smoothing helpers shared by the engine and the game.
//
// World convention: +X right, +Y up, +Z forward (a left-handed frame, as seen by the player).
// Euler angles are degrees: x pitch, y yaw, z roll. A rotation from Euler angles applies roll
// about Z first, then pitch about X, then yaw about Y: q = yaw(Y) * pitch(X) * roll(Z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 1.0f / 57.29578f;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// Rotation from Euler angles in degrees (pitch, yaw, roll) in the order documented above.
Quat quatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), that quatFromEuler turns back into q.
Vec3 eulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

// Angle brought into [0, 360).
float wrap360(float degrees);
// Shortest signed difference target - current, in [-180, 180].
float deltaAngle(float current, float target);

// Critically damped smoothing towards `target` over roughly `smoothTime` seconds.
// `velocity` is the caller's state, updated in place. No speed cap; the output never
// overshoots the target (on overshoot it lands on the target with zero velocity).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// As smoothDamp, but the target is first replaced by the equivalent angle nearest to
// `current`, so the result always turns the short way.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);
// The three components smoothed as one value (not wrapped as angles); the overshoot test
// is made on the whole vector.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace eng
