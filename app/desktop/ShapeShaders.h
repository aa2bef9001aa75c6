#pragma once
// GLSL for the shapes: a depth-only pass from the sun, then the lit pass with shadows,
// hemisphere ambient and distance fog. Colours are lit in linear light; the vertex stage is
// kept lean because software GL runs it on one thread. The sources have no version line:
// GlProgram puts the platform's in front (see Gl.h).
namespace app::shaders {

inline constexpr const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;       // locations 2..5
layout(location = 6) in mat3 iNormalModel; // locations 6..8
layout(location = 9) in vec4 iColour;      // already in linear light
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vColour;
out vec4 vShadow;
out vec3 vWorld;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vNormal = iNormalModel * aNormal;
  vColour = iColour.rgb;
  vShadow = uShadowMatrix * world;
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// The renderer puts a SHADOW_TAPS define
// (0, 1 or 4 samples of the shadow map) in front. The tap count is compiled in, not a uniform:
// a software rasteriser runs every branch of a shader for every pixel, so one program with all
// three ways of sampling paid for all of them.
inline constexpr const char* kLitFragmentBody = R"(
in vec3 vNormal;
in vec3 vColour;
in vec4 vShadow;
in vec3 vWorld;  // distance is not linear across a triangle, so it is taken per pixel
out vec4 fragColour;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uFogColour;
uniform vec2 uFog;

float sunVisible() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w;
  bool outside = p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
#if SHADOW_TAPS == 1
  float seen = texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
#else
  float seen = 0.0;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2)
      seen += texture(uShadowMap, vec3(p.xy + vec2(i, j) * 0.75 * uShadowTexel, p.z - 0.0008));
  seen *= 0.25;
#endif
  return outside ? 1.0 : seen;
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToSun), 0.0);
  float lit = sunVisible();
  // Faces turned to the ground get less of the sky's light: a cheap stand-in for occlusion.
  vec3 ambient = uAmbient * mix(0.5, 1.0, 0.5 + 0.5 * n.y);
  vec3 colour = vColour * (ambient + uSunColour * diffuse * lit);
  colour = pow(colour, vec3(1.0 / 2.2));
  if (uFog.y > uFog.x) colour = mix(colour, uFogColour, clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
  fragColour = vec4(colour, 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(void main() {}
)";

// The sky: one triangle over the whole screen, each pixel coloured by the height of its view
// ray, so the sky meets the fog at the horizon instead of ending in a seam.
inline constexpr const char* kSkyVertex = R"(out vec2 vClip;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(in vec2 vClip;
out vec4 fragColour;
uniform mat4 uClipToWorldDirection;
uniform vec3 uSkyColour;
uniform vec3 uHorizonColour;
void main() {
  vec4 far = uClipToWorldDirection * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  fragColour = vec4(mix(uHorizonColour, uSkyColour, smoothstep(0.0, 0.22, dir.y)), 1.0);
}
)";

}  // namespace app::shaders
