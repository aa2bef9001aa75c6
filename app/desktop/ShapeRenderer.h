#pragma once
// Draws a frame's shapes: the unit meshes instanced per kind, a shadow map from the sun, then
// the lit pass over the camera's sky colour. Needs a current GL 3.3 core context for its
// whole life.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "engine/render/FrameGather.h"

namespace eng {
struct Camera;
}

namespace app {

class ShapeRenderer {
 public:
  ShapeRenderer() = default;
  ~ShapeRenderer();
  ShapeRenderer(const ShapeRenderer&) = delete;
  ShapeRenderer& operator=(const ShapeRenderer&) = delete;

  bool init(std::string& error);
  // Graphics quality 0 (cheapest) .. 5: the shadow map's size and softness; 0 has no shadows.
  void setQuality(int level);
  // Draws into the bound framebuffer, `width` x `height` pixels.
  void draw(const eng::FrameContents& frame, int width, int height);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  // Where one mesh's instances sit in the instance buffer: shadow casters first.
  struct Range {
    std::size_t first = 0, casters = 0, count = 0;
  };
  void upload(const eng::FrameContents& frame);
  void pointInstancesAt(std::size_t firstInstance) const;
  void drawMeshes(bool castersOnly) const;
  void drawSky(const eng::Camera& cam, const eng::Mat4& projection, const eng::Mat4& view) const;

  std::array<Mesh, eng::kUnitMeshCount> meshes_{};
  std::array<Range, eng::kUnitMeshCount> ranges_{};
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<float> staging_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 2048;
  int shadowTaps_ = 4;  // 1 or 4 samples of the map per pixel
  bool shadowsOn_ = true;
  GlProgram lit_, depth_, sky_;
  GLuint emptyVao_ = 0;  // the sky's triangle needs no vertex data
};

}  // namespace app
