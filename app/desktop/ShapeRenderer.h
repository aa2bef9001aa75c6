#pragma once
// Draws a frame's shapes: the unit meshes instanced per kind, a shadow map from the sun, then
// the lit pass over the camera's sky colour. Needs a current GL 3.3 core context for its
// whole life.
#include "app/desktop/Gl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "engine/render/FrameGather.h"
#include "engine/render/Frustum.h"
#include "engine/render/ShadowMapUpdate.h"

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
  // Graphics quality 0 (cheapest) .. 5: no shadows at 0; hard shadows from a 1024 map at 1-2,
  // softened at 3-4; a 2048 map at 5.
  void setQuality(int level);
  // Draws into the bound framebuffer, `width` x `height` pixels.
  void draw(const eng::FrameContents& frame, int width, int height);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  // Where the instances of one mesh at one detail sit in the instance buffer: first those only
  // the sun sees (casters outside the view), then casters in view, then the rest in view, so
  // each pass draws one run.
  struct Range {
    std::size_t first = 0, sunOnly = 0, both = 0, viewOnly = 0;
    // What the shadow pass draws: sunOnly + both from first, or a partial redraw's own copy.
    std::size_t shadowFirst = 0, shadowCount = 0;
    std::size_t litFirst() const { return first + sunOnly; }
    std::size_t litCount() const { return both + viewOnly; }
  };
  static constexpr std::size_t kGroups = eng::kUnitMeshCount * eng::kMeshDetailCount;
  static std::size_t group(eng::UnitMesh mesh, eng::MeshDetail detail) {
    return static_cast<std::size_t>(mesh) * eng::kMeshDetailCount + static_cast<std::size_t>(detail);
  }
  // `redraw` is the part of the shadow map drawn this frame: casters that cannot write in it
  // are left out of the shadow pass.
  void upload(const eng::FrameContents& frame, const eng::Frustum& view, const eng::Frustum* sun,
              const eng::Mat4& sunClip, const eng::MapRegion& redraw, float fieldOfView, int height);
  // Who sees each item (seenBy_), its group (groupOf_) and how many of each sight a group has.
  void sortBySight(const eng::FrameContents& frame, const eng::Frustum& view, const eng::Frustum* sun,
                   float fieldOfView, int height);
  // The instances in staging_, each group's run laid out as Range tells.
  void stageInstances(const eng::FrameContents& frame);
  // After the rest, a copy of the casters that can write in the part of the map redrawn.
  void stageShadowCopies(const eng::Mat4& sunClip, const eng::MapRegion& redraw);
  void drawShadowMap(const eng::MapRegion& region, const eng::Mat4& sunClip) const;
  void drawLit(const eng::FrameContents& frame, const eng::Camera& cam, const eng::DirectionalLight& sun,
               const eng::Mat4& viewProjection, const eng::Mat4& shadowMatrix, bool shadows) const;
  void pointInstancesAt(std::size_t firstInstance) const;
  // The lit pass draws each group with its own detail; the shadow pass draws every caster coarse.
  void drawMeshes(bool shadowPass) const;
  void drawSky(const eng::Camera& cam, const eng::Mat4& projection, const eng::Mat4& view) const;

  std::array<Mesh, kGroups> meshes_{};
  std::array<Range, kGroups> ranges_{};
  std::vector<std::uint8_t> groupOf_;  // per frame item
  static constexpr std::uint8_t kSeenByView = 1, kSeenBySun = 2;
  std::vector<std::uint8_t> seenBy_;  // per frame item: kSeenByView, kSeenBySun or both
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<float> staging_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  eng::ShadowMapUpdate mapUpdate_;  // what of the map last frame's drawing still holds
  int shadowSize_ = 2048;
  int shadowTaps_ = 4;  // 1 or 4 samples of the map per pixel
  bool shadowsOn_ = true;
  // The lit pass with 0, 1 and 4 samples of the shadow map.
  static constexpr std::array<int, 3> kTapCounts{0, 1, 4};
  std::array<GlProgram, kTapCounts.size()> lit_;
  GlProgram depth_, sky_;
  GLuint emptyVao_ = 0;  // the sky's triangle needs no vertex data
};

}  // namespace app
