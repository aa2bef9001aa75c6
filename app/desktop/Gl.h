#pragma once
// The OpenGL the renderer is written against: GL 3.3 core through libepoxy on the desktop,
// WebGL2 (OpenGL ES 3.0) in the browser. The drawing code keeps to what both have; only the
// shaders' first lines differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace app {

// Put in front of every shader's source: the language version, and on GLSL ES the default
// precisions a desktop shader takes for granted.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslPrelude = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330 core";
#endif

}  // namespace app
