#include "app/desktop/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "app/desktop/ShapeShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ShadowFrustum.h"

namespace app {

namespace {

// Per instance: model matrix (16 floats), normal matrix (9), colour in linear light (4).
constexpr std::size_t kInstanceFloats = 29;
constexpr GLsizei kInstanceStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
// How far around the eye shadows are drawn, in world units.
constexpr float kShadowRadius = 28.0f;
// How far from its own point, in shadow-map texels, a pixel's samples read: four bilinear
// taps 0.75 texels out each read the texels within one more; with room to spare.
constexpr float kSampleReachTexels = 2.5f;
// The side of the screen squares the planes are sorted by, in pixels: each strip is a draw,
// and on software GL with many rendering threads finer squares cost more in draws than they
// save in samples.
constexpr int kStripPixels = 64;

// What an item is to the frame, before its role is settled: seen by the eye, a caster the sun
// sees, sampling the shadow map, drawn into it.
constexpr std::uint8_t kView = 1, kSun = 2, kSampling = 4, kCasting = 8;

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

eng::Vec3 toLinear(eng::Vec4 c) { return glm::pow(glm::clamp(eng::Vec3(c), 0.0f, 1.0f), eng::Vec3(2.2f)); }

}  // namespace

ShapeRenderer::~ShapeRenderer() {
  for (Mesh& m : meshes_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
  }
  if (instances_) glDeleteBuffers(1, &instances_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

bool ShapeRenderer::init(std::string& error) {
  for (std::size_t k = 0; k < kTapCounts.size(); ++k) {
    const std::string fragment =
        "#version 330 core\n#define SHADOW_TAPS " + std::to_string(kTapCounts[k]) + "\n" + shaders::kLitFragmentBody;
    if (!lit_[k].build(shaders::kLitVertex, fragment.c_str(), error)) return false;
  }
  if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  glGenVertexArrays(1, &emptyVao_);

  glGenBuffers(1, &instances_);
  for (std::size_t k = 0; k < kGroups; ++k) {
    const auto kind = static_cast<eng::UnitMesh>(k / eng::kMeshDetailCount);
    const auto detail = static_cast<eng::MeshDetail>(k % eng::kMeshDetailCount);
    const eng::MeshData data = eng::makeUnitMesh(kind, detail);
    Mesh& m = meshes_[k];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(eng::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(eng::MeshVertex),
                          byteOffset(offsetof(eng::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(eng::MeshVertex),
                          byteOffset(offsetof(eng::MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint loc = 2; loc <= 9; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // Shapes still draw, only without shadows.
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  return true;
}

void ShapeRenderer::setQuality(int level) {
  // The map's size is most of the shadows' cost on software GL: the finest map only at the top.
  shadowsOn_ = level > 0;
  shadowTaps_ = level >= 3 ? 4 : 1;
  const int size = level >= 5 ? 2048 : 1024;
  if (size != shadowSize_ && shadowMap_) {
    shadowSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

std::size_t ShapeRenderer::Range::at(Role role) const {
  std::size_t at = first;
  for (int r = 0; r < role; ++r) at += count[static_cast<std::size_t>(r)];
  return at;
}

void ShapeRenderer::upload(const eng::FrameContents& frame, const View& view, const Sun* sun) {
  const std::size_t n = frame.items.size();
  for (Range& r : ranges_) r = Range{};
  groupOf_.resize(n);
  flags_.resize(n);
  boxes_.resize(n);
  reach_.reset(kSampleReachTexels / static_cast<float>(shadowSize_));
  for (std::size_t i = 0; i < n; ++i) {
    const eng::DrawItem& d = frame.items[i];
    eng::Vec3 centre;
    float radius = 0.0f;
    eng::unitPartSphere(d.model, centre, radius);
    std::uint8_t seen = view.seen.touchesSphere(centre, radius) ? kView : 0;
    if (sun && d.castShadows && sun->sees.touchesSphere(centre, radius)) seen |= kSun;
    flags_[i] = seen;
    if (!seen) continue;
    // A plane is the same mesh at either detail: all planes in one group, one draw a strip.
    const eng::MeshDetail detail =
        d.mesh == eng::UnitMesh::Plane
            ? eng::MeshDetail::Fine
            : eng::detailFor(d.model, frame.eyePosition, view.fieldOfView, static_cast<float>(view.height));
    groupOf_[i] = static_cast<std::uint8_t>(group(d.mesh, detail));
    if (seen & kSun) {
      boxes_[i] = eng::mapBoxOfPart(sun->worldToMap, d.model);
      reach_.addCaster(boxes_[i]);
    }
  }
  strips_.clear();
  if (sun) {
    // Every caster is known: which surfaces in view one may darken, then which casters darken
    // any of those. A caster out of the light's view of what the camera sees is not drawn.
    for (std::size_t i = 0; i < n; ++i) {
      if (!(flags_[i] & kView) || frame.items[i].mesh == eng::UnitMesh::Plane) continue;
      if (!(flags_[i] & kSun)) boxes_[i] = eng::mapBoxOfPart(sun->worldToMap, frame.items[i].model);
      if (reach_.mayShadow(boxes_[i])) {
        flags_[i] |= kSampling;
        reach_.addReceiver(boxes_[i]);
      }
    }
    stripPlanes(frame, view, sun->worldToMap);
    for (std::size_t i = 0; i < n; ++i)
      if ((flags_[i] & kSun) && reach_.fallsOnReceiver(boxes_[i])) flags_[i] |= kCasting;
  }
  std::vector<std::uint8_t>& roleOf = flags_;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t f = flags_[i];
    const bool inView = f & kView, casts = f & kCasting;
    // Planes in view are drawn by both lit programs, strip by strip: they sit with the sampling.
    const bool samples = (f & kSampling) || (inView && frame.items[i].mesh == eng::UnitMesh::Plane);
    Role role = kUnseen;
    if (inView) role = samples ? (casts ? kSamplesCasts : kSamples) : (casts ? kCastsPlain : kPlain);
    else if (casts) role = kCastsOnly;
    roleOf[i] = role;
    if (role != kUnseen) ++ranges_[groupOf_[i]].count[role];
  }
  std::size_t next = 0;
  std::array<std::array<std::size_t, kRoles>, kGroups> slotOf{};
  for (std::size_t g = 0; g < kGroups; ++g) {
    Range& r = ranges_[g];
    r.first = next;
    for (std::size_t role = 0; role < kRoles; ++role) {
      slotOf[g][role] = next;
      next += r.count[role];
    }
  }
  staging_.resize(next * kInstanceFloats);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t role = roleOf[i];
    if (role == kUnseen) continue;
    const eng::DrawItem& d = frame.items[i];
    float* out = staging_.data() + (slotOf[groupOf_[i]][role]++) * kInstanceFloats;
    const float* model = glm::value_ptr(d.model);
    std::copy(model, model + 16, out);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    const float* nm = glm::value_ptr(normal);
    std::copy(nm, nm + 9, out + 16);
    const eng::Vec3 linear = toLinear(d.color);
    out[25] = linear.r;
    out[26] = linear.g;
    out[27] = linear.b;
    out[28] = d.color.a;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t bytes = staging_.size() * sizeof(float);
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max<std::size_t>(bytes, instanceCapacity_ * 2);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void ShapeRenderer::stripPlanes(const eng::FrameContents& frame, const View& view, const eng::Mat4& worldToMap) {
  enum class Shows { Nothing, Plain, Samples };
  planes_.clear();
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    if (frame.items[i].mesh != eng::UnitMesh::Plane || !(flags_[i] & kView)) continue;
    eng::ViewPolygon seen = eng::planeInView(frame.items[i].model, view.viewProjection, worldToMap);
    if (!seen.empty()) planes_.push_back(seen);
  }
  if (planes_.empty()) return;
  const int columns = (view.width + kStripPixels - 1) / kStripPixels;
  const int rows = (view.height + kStripPixels - 1) / kStripPixels;
  const float w = static_cast<float>(std::max(view.width, 1)), h = static_cast<float>(std::max(view.height, 1));
  auto ndc = [](int pixel, float size) { return 2.0f * static_cast<float>(pixel) / size - 1.0f; };
  auto overlaps = [](eng::Vec2 bounds, float low, float high) { return bounds.y >= low && bounds.x <= high; };
  for (int row = 0; row < rows; ++row) {
    // Rows counted down from the top of the window, where the rasteriser's tiles start, so
    // that strip edges fall on tile edges.
    const int y1 = view.height - row * kStripPixels, y0 = std::max(0, y1 - kStripPixels);
    const float low = ndc(y0, h), high = ndc(y1, h);
    // Each plane cut to the row once, then to each square of it.
    inRow_.clear();
    for (const eng::ViewPolygon& plane : planes_) {
      if (!overlaps(plane.screenBounds(1), low, high)) continue;
      eng::ViewPolygon band = eng::cutToBand(plane, 1, low, high);
      if (!band.empty()) inRow_.push_back({band, band.screenBounds(0)});
    }
    if (inRow_.empty()) continue;
    Shows run = Shows::Nothing;
    int runStart = 0;
    auto close = [&](int x) {
      if (run == Shows::Nothing || x <= runStart) return;
      const Strip strip{runStart, y0, x - runStart, y1 - y0, run == Shows::Samples};
      // The same strip starting on the row above grows down instead: fewer draws.
      for (Strip& above : strips_)
        if (above.x == strip.x && above.width == strip.width && above.samples == strip.samples &&
            above.y == strip.y + strip.height) {
          above.y = strip.y;
          above.height += strip.height;
          return;
        }
      strips_.push_back(strip);
    };
    for (int column = 0; column < columns; ++column) {
      const int x0 = column * kStripPixels, x1 = std::min(view.width, x0 + kStripPixels);
      const float left = ndc(x0, w), right = ndc(x1, w);
      // What every plane shows in this square, kept until it is known whether it samples.
      Shows shows = Shows::Nothing;
      pieces_.clear();
      for (const RowPiece& piece : inRow_) {
        if (!overlaps(piece.across, left, right)) continue;
        const eng::ViewPolygon square = eng::cutToBand(piece.band, 0, left, right);
        if (square.empty()) continue;
        pieces_.push_back(square.mapBox());
        shows = std::max(shows, reach_.mayShadow(pieces_.back()) ? Shows::Samples : Shows::Plain);
      }
      if (shows == Shows::Samples)
        for (const eng::MapBox& box : pieces_) reach_.addReceiver(box);
      // A square with no plane in it goes with its neighbours.
      if (shows == Shows::Nothing || shows == run) continue;
      close(x0);
      runStart = run == Shows::Nothing ? 0 : x0;  // the empty squares before the first run join it
      run = shows;
    }
    close(view.width);
  }
}

void ShapeRenderer::pointInstancesAt(std::size_t firstInstance) const {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t base = firstInstance * kInstanceStride;
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, byteOffset(base + c * 4 * sizeof(float)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          byteOffset(base + (16 + c * 3) * sizeof(float)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride, byteOffset(base + 25 * sizeof(float)));
}

void ShapeRenderer::drawMeshes(Pass pass, bool planes) const {
  for (std::size_t g = 0; g < kGroups; ++g) {
    if (isPlaneGroup(g) != planes) continue;
    const Range& r = ranges_[g];
    std::size_t from = 0, n = 0;
    switch (pass) {
      case Pass::Shadow:
        from = r.at(kSamplesCasts);
        n = r.count[kSamplesCasts] + r.count[kCastsOnly] + r.count[kCastsPlain];
        break;
      case Pass::Sampling:
        from = r.at(kSamples);
        n = r.count[kSamples] + r.count[kSamplesCasts];
        break;
      case Pass::Plain:
        from = r.at(kCastsPlain);
        n = r.count[kCastsPlain] + r.count[kPlain];
        break;
    }
    if (n == 0) continue;
    const std::size_t meshGroup =
        pass == Pass::Shadow ? group(static_cast<eng::UnitMesh>(g / eng::kMeshDetailCount), eng::MeshDetail::Coarse)
                             : g;
    const Mesh& mesh = meshes_[meshGroup];
    glBindVertexArray(mesh.vao);
    pointInstancesAt(from);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
  }
  glBindVertexArray(0);
}

ShapeRenderer::Counts ShapeRenderer::lastCounts() const {
  Counts c;
  for (const Range& r : ranges_) {
    c.sampling += r.count[kSamples] + r.count[kSamplesCasts];
    c.plain += r.count[kCastsPlain] + r.count[kPlain];
    c.casting += r.count[kSamplesCasts] + r.count[kCastsOnly] + r.count[kCastsPlain];
  }
  for (const Strip& s : strips_) ++(s.samples ? c.samplingStrips : c.plainStrips);
  return c;
}

void ShapeRenderer::drawSky(const eng::Camera& cam, const eng::Mat4& projection, const eng::Mat4& view) const {
  // Directions only: the view without its translation.
  const eng::Mat4 turn = eng::Mat4(glm::mat3(view));
  const eng::Mat4 clipToWorld = glm::inverse(projection * turn);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id());
  glUniformMatrix4fv(sky_.uniform("uClipToWorldDirection"), 1, GL_FALSE, glm::value_ptr(clipToWorld));
  glUniform3f(sky_.uniform("uSkyColour"), cam.skyColor.r, cam.skyColor.g, cam.skyColor.b);
  const eng::Vec4 horizon = cam.hasFog() ? cam.fogColor : cam.skyColor;
  glUniform3f(sky_.uniform("uHorizonColour"), horizon.r, horizon.g, horizon.b);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void ShapeRenderer::draw(const eng::FrameContents& frame, int width, int height) {
  const eng::Camera fallbackCamera;
  const eng::DirectionalLight fallbackLight;
  const eng::Camera& cam = frame.camera ? *frame.camera : fallbackCamera;
  const eng::DirectionalLight& sun = frame.light ? *frame.light : fallbackLight;
  const eng::Vec3 eyeForward = frame.eyeRotation * eng::kForward;
  const bool shadows = shadowFbo_ && sun.shadows && shadowsOn_;
  const eng::ShadowFrustum fit =
      eng::fitShadowFrustum(frame.eyePosition, eyeForward, frame.lightDirection, kShadowRadius, shadowSize_);
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const eng::Mat4 projection = cam.projection(aspect);
  const eng::Mat4 view = eng::viewMatrix(frame.eyePosition, frame.eyeRotation);
  const eng::Mat4 viewProjection = projection * view;
  const eng::Frustum seen = eng::Frustum::fromMatrix(viewProjection);
  const eng::Frustum sunSees = eng::Frustum::fromMatrix(fit.viewProjection);
  const eng::Mat4 toTexture =
      glm::translate(eng::Mat4(1.0f), eng::Vec3(0.5f)) * glm::scale(eng::Mat4(1.0f), eng::Vec3(0.5f));
  const eng::Mat4 shadowMatrix = toTexture * fit.viewProjection;
  const View looking{seen, viewProjection, cam.fieldOfView, width, height};
  const Sun lighting{sunSees, shadowMatrix};
  upload(frame, looking, shadows ? &lighting : nullptr);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  // No shadow pass when no shadow reaches anything in view: nothing samples the map then.
  const eng::MapBox& sampled = reach_.sampled();
  if (shadows && !sampled.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // Cleared whole (software GL clears a part of it by drawing, which costs more), drawn only
    // where some pixel samples, with a texel to spare each side.
    glClear(GL_DEPTH_BUFFER_BIT);
    const float size = static_cast<float>(shadowSize_);
    const int x0 = std::max(0, static_cast<int>(std::floor(sampled.lo.x * size)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(sampled.lo.y * size)) - 1);
    const int x1 = std::min(shadowSize_, static_cast<int>(std::ceil(sampled.hi.x * size)) + 1);
    const int y1 = std::min(shadowSize_, static_cast<int>(std::ceil(sampled.hi.y * size)) + 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
    drawMeshes(Pass::Shadow, false);
    drawMeshes(Pass::Shadow, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  glViewport(0, 0, width, height);
  glClear(GL_DEPTH_BUFFER_BIT);

  // The eye space is mirrored in Z (see viewMatrix), which turns outward faces clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  const eng::Vec3 sunColour = toLinear(sun.color) * std::max(sun.intensity, 0.0f);
  const eng::Vec3 toSun = -frame.lightDirection;
  const eng::Vec3 ambient = toLinear(sun.ambient);
  const GlProgram& sampling = lit_[!shadows ? 0 : shadowTaps_ == 1 ? 1 : 2];  // by kTapCounts
  const GlProgram& plain = lit_[0];
  for (const GlProgram* lit : {&sampling, &plain}) {
    glUseProgram(lit->id());
    glUniformMatrix4fv(lit->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit->uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(lit->uniform("uEye"), 1, glm::value_ptr(frame.eyePosition));
    glUniform3fv(lit->uniform("uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(lit->uniform("uSunColour"), 1, glm::value_ptr(sunColour));
    glUniform3fv(lit->uniform("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform2f(lit->uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_),
                1.0f / static_cast<float>(shadowSize_));
    glUniform3f(lit->uniform("uFogColour"), cam.fogColor.r, cam.fogColor.g, cam.fogColor.b);
    glUniform2f(lit->uniform("uFog"), cam.fogStart, cam.hasFog() ? cam.fogEnd : cam.fogStart);
    glUniform1i(lit->uniform("uShadowMap"), 0);
    glUniform1f(lit->uniform("uUnshadowed"), 1.0f);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  auto drawStrips = [this](bool samples) {
    glEnable(GL_SCISSOR_TEST);
    for (const Strip& s : strips_) {
      if (s.samples != samples) continue;
      glScissor(s.x, s.y, s.width, s.height);
      drawMeshes(Pass::Sampling, true);
    }
    glDisable(GL_SCISSOR_TEST);
  };
  glUseProgram(sampling.id());
  drawMeshes(Pass::Sampling, false);
  glUseProgram(plain.id());
  drawMeshes(Pass::Plain, false);
  // Planes last (the ground lies under most of the rest); without shadows in one go.
  if (shadows) {
    drawStrips(false);
    glUseProgram(sampling.id());
    drawStrips(true);
  } else {
    drawMeshes(Pass::Sampling, true);
  }
  // The sky last, at the far plane: only where no shape is, which is most of a level's screen.
  drawSky(cam, projection, view);

  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
}

}  // namespace app
