#pragma once
// The sun's view for shadow mapping: an orthographic box along the light direction that holds
// a sphere of interest in front of the eye. Its centre is snapped to whole shadow-map texels
// so shadow edges do not crawl while the camera moves.
#include "engine/Math.h"

namespace eng {

struct ShadowFrustum {
  Mat4 viewProjection;  // world -> clip space of the shadow map (depth -1..1)
  Vec3 centre;
  float radius;
};

// `lightDirection` is the way the rays travel; `mapSize` the shadow map's width in texels.
ShadowFrustum fitShadowFrustum(Vec3 eyePosition, Vec3 eyeForward, Vec3 lightDirection, float radius, int mapSize);

}  // namespace eng
