#pragma once
// Draws a frame's shapes: the unit meshes instanced per kind, a shadow map from the sun, then
// the lit pass over the camera's sky colour. Only surfaces some shadow may reach sample the
// map (the rest are drawn by a program without samples, to the same bits), and only casters
// whose shadow falls on those are drawn into it. Needs a current GL 3.3 core context for its
// whole life.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "engine/render/FrameGather.h"
#include "engine/render/Frustum.h"
#include "engine/render/ShadowReach.h"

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
  // What the last frame drew: instances lit with and without samples of the shadow map,
  // instances drawn into it, and the planes' screen strips with and without samples.
  struct Counts {
    std::size_t sampling = 0, plain = 0, casting = 0, samplingStrips = 0, plainStrips = 0;
  };
  Counts lastCounts() const;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  // What one frame item is to the two passes. Whether a surface in view samples the shadow
  // map and whether a caster is drawn into it are worked out per frame (see ShadowReach.h).
  enum Role : std::uint8_t {
    kSamples,       // in view, sampling the map; casting on nothing that samples
    kSamplesCasts,  // both
    kCastsOnly,     // out of view, casting on something in view
    kCastsPlain,    // casting, and in view where no shadow reaches it
    kPlain,         // in view where no shadow reaches it, casting on nothing that samples
    kRoles,
    kUnseen = kRoles
  };
  // Where the instances of one mesh at one detail sit in the instance buffer: by role, in the
  // order above, so that each pass draws one run of them.
  struct Range {
    std::size_t first = 0;
    std::array<std::size_t, kRoles> count{};
    std::size_t at(Role role) const;
  };
  // Planes (the ground above all) are too large to be of one kind: they are drawn in screen
  // strips, each sampling the map or not by what it shows.
  struct Strip {
    GLint x, y;
    GLsizei width, height;
    bool samples;
  };
  enum class Pass { Shadow, Sampling, Plain };
  static constexpr std::size_t kGroups = eng::kUnitMeshCount * eng::kMeshDetailCount;
  static std::size_t group(eng::UnitMesh mesh, eng::MeshDetail detail) {
    return static_cast<std::size_t>(mesh) * eng::kMeshDetailCount + static_cast<std::size_t>(detail);
  }
  static bool isPlaneGroup(std::size_t g) {
    return static_cast<eng::UnitMesh>(g / eng::kMeshDetailCount) == eng::UnitMesh::Plane;
  }
  struct View {
    const eng::Frustum& seen;
    const eng::Mat4& viewProjection;
    float fieldOfView;
    int width, height;
  };
  struct Sun {
    const eng::Frustum& sees;
    const eng::Mat4& worldToMap;
  };
  // Sorts the frame's items by group and role into the instance buffer; `sun` is null when
  // no shadows are drawn.
  void upload(const eng::FrameContents& frame, const View& view, const Sun* sun);
  // Which screen strips of the planes in view sample the map; what they sample is received.
  void stripPlanes(const eng::FrameContents& frame, const View& view, const eng::Mat4& worldToMap);
  void pointInstancesAt(std::size_t firstInstance) const;
  // The lit passes draw each group with its own detail; the shadow pass draws every caster coarse.
  void drawMeshes(Pass pass, bool planes) const;
  void drawSky(const eng::Camera& cam, const eng::Mat4& projection, const eng::Mat4& view) const;

  std::array<Mesh, kGroups> meshes_{};
  std::array<Range, kGroups> ranges_{};
  std::vector<std::uint8_t> groupOf_;  // per frame item
  std::vector<std::uint8_t> flags_;    // per frame item: what sees it, what it does; then its role
  std::vector<eng::MapBox> boxes_;     // per frame item: where it lies on the shadow map
  std::vector<Strip> strips_;
  // Scratch of stripPlanes: the planes in view, their parts in one row of squares, the map
  // boxes of one square.
  struct RowPiece {
    eng::ViewPolygon band;
    eng::Vec2 across;  // its bounds across the screen
  };
  std::vector<eng::ViewPolygon> planes_;
  std::vector<RowPiece> inRow_;
  std::vector<eng::MapBox> pieces_;
  eng::ShadowReach reach_;
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<float> staging_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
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
