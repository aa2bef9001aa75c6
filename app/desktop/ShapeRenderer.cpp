/*
 * Draws a frame's shapes with instancing, lit by one sun with a shadow map, and then the sky.
 * init() must come first, with a GL context current. Each draw() tests the items against the view
 * and the sun, groups them by mesh and detail, and writes their records to one instance buffer
 * that the shadow and lit passes both read. ranges_ links these steps: sorting counts into it,
 * staging turns the counts into positions, and drawMeshes() reads them. The shadow map persists
 * between frames, so often only part of it is redrawn.
 */
#include "app/desktop/ShapeRenderer.h"

#include <algorithm>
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
// 29 floats of 4 bytes make 116 bytes; stageInstances() writes this layout and pointInstancesAt()
// describes it to GL, so the three must change together.
constexpr GLsizei kInstanceStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
// How far around the eye shadows are drawn, in world units.
constexpr float kShadowRadius = 28.0f;

// With a buffer bound, GL takes the pointer argument of an attribute as a byte offset into that
// buffer.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

// Approximates the screen's curve with a power of 2.2, so 0.5 becomes about 0.22. The clamp keeps
// negative values out of pow, and alpha is left for the caller to carry over.
eng::Vec3 toLinear(eng::Vec4 c) { return glm::pow(glm::clamp(eng::Vec3(c), 0.0f, 1.0f), eng::Vec3(2.2f)); }

}  // namespace

// The deletes need the GL context still current, so the renderer has to be destroyed before the
// window that owns the context.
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
  // One lit program is built for each tap count, so the count is a constant in the shader.
  // drawLit() picks a program by its index, which ties it to the order of kTapCounts.
  for (std::size_t k = 0; k < kTapCounts.size(); ++k) {
    const std::string fragment =
        "#define SHADOW_TAPS " + std::to_string(kTapCounts[k]) + "\n" + shaders::kLitFragmentBody;
    if (!lit_[k].build(shaders::kLitVertex, fragment.c_str(), error)) return false;
  }
  if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  // The core profile refuses to draw without a vertex array bound, even for the sky, which reads
  // no attributes.
  glGenVertexArrays(1, &emptyVao_);

  glGenBuffers(1, &instances_);
  for (std::size_t k = 0; k < kGroups; ++k) {
    // A group number is kind * kMeshDetailCount + detail. If there were 3 details, group 7 would
    // be kind 2 at detail 1.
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
    // The vertex array records this binding, so it must happen while m.vao is bound; drawMeshes()
    // then binds no index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Locations 2 to 5 are the model matrix's columns, 6 to 8 the normal matrix's and 9 the
    // colour. A divisor of 1 moves them on once per instance instead of once per vertex. Their
    // pointers are set later, before each draw, by pointInstancesAt().
    for (GLuint loc = 2; loc <= 9; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling then returns the result of a depth comparison instead of the depth, and the linear
  // filter above blends neighbouring results to soften the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // The framebuffer has only a depth attachment, so colour drawing and reading are turned off;
  // otherwise it would count as incomplete.
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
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

// Level 0 has no shadows, 1 and 2 take one tap, 3 and 4 take four, all with a 1024 map; from 5 on
// it is four taps with a 2048 map. Call it after init(), since a change of size is taken up only
// once the texture exists.
void ShapeRenderer::setQuality(int level) {
  // The map's size is most of the shadows' cost on software GL: the finest map only at the top.
  shadowsOn_ = level > 0;
  shadowTaps_ = level >= 3 ? 4 : 1;
  const int size = level >= 5 ? 2048 : 1024;
  if (size != shadowSize_ && shadowMap_) {
    shadowSize_ = size;
    // The new storage below has undefined contents, so nothing recorded about the old map may be
    // used to justify a partial redraw.
    mapUpdate_.forget();
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

// The order is fixed: sorting fills the counts, staging needs them to place records, and the
// shadow copies are made from staged records. The buffer is filled last, when staging_ has its
// final size.
void ShapeRenderer::upload(const eng::FrameContents& frame, const eng::Frustum& view, const eng::Frustum* sun,
                           const eng::Mat4& sunClip, const eng::MapRegion& redraw, float fieldOfView, int height) {
  sortBySight(frame, view, sun, fieldOfView, height);
  stageInstances(frame);
  // A partial redraw of the shadow map draws, after the rest, a copy of the casters that reach
  // it; the lit pass keeps its order, so ties in depth fall as they always did.
  for (Range& r : ranges_) {
    r.shadowFirst = r.first;
    r.shadowCount = r.sunOnly + r.both;
  }
  if (redraw.partOf(shadowSize_)) stageShadowCopies(sunClip, redraw);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t bytes = staging_.size() * sizeof(float);
  // Capacity at least doubles when it grows and does not shrink: from 1000 bytes, a need of 1160
  // gives 2000 and a need of 5000 gives 5000.
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max<std::size_t>(bytes, instanceCapacity_ * 2);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void ShapeRenderer::sortBySight(const eng::FrameContents& frame, const eng::Frustum& view, const eng::Frustum* sun,
                                float fieldOfView, int height) {
  for (Range& r : ranges_) r = Range{};
  groupOf_.resize(frame.items.size());
  seenBy_.resize(frame.items.size());
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    const eng::DrawItem& d = frame.items[i];
    eng::Vec3 centre;
    float radius = 0.0f;
    eng::unitPartSphere(d.model, centre, radius);
    // An item can be visible to the sun alone: a caster outside the view may still throw a shadow
    // into it, so the two tests are kept as separate bits.
    std::uint8_t seen = view.touchesSphere(centre, radius) ? kSeenByView : 0;
    if (sun && d.castShadows && sun->touchesSphere(centre, radius)) seen |= kSeenBySun;
    seenBy_[i] = seen;
    // groupOf_ keeps an old value for a skipped item; stageInstances() must therefore check
    // seenBy_ before reading it.
    if (!seen) continue;
    const eng::MeshDetail detail = eng::detailFor(d.model, frame.eyePosition, fieldOfView, static_cast<float>(height));
    const std::size_t g = group(d.mesh, detail);
    // The group is stored in one byte, so kGroups must not exceed 256.
    groupOf_[i] = static_cast<std::uint8_t>(g);
    Range& r = ranges_[g];
    if (seen == kSeenBySun) ++r.sunOnly;
    else if (seen == (kSeenBySun | kSeenByView)) ++r.both;
    else ++r.viewOnly;
  }
}

// Places the records by the counts from sortBySight(), in the manner of a counting sort. If a
// group starts at 10 with 2 items seen by the sun only, 3 by both and 4 by the view only, they
// fill 10 to 11, 12 to 14 and 15 to 18. The sun's items, 10 to 14, and the view's, 12 to 18, are
// then each one unbroken run, and the shared ones are stored once.
void ShapeRenderer::stageInstances(const eng::FrameContents& frame) {
  std::size_t next = 0;
  std::array<std::size_t, kGroups> sunOnlyAt{}, bothAt{}, viewOnlyAt{};
  for (std::size_t g = 0; g < kGroups; ++g) {
    Range& r = ranges_[g];
    r.first = next;
    sunOnlyAt[g] = next;
    bothAt[g] = next + r.sunOnly;
    viewOnlyAt[g] = next + r.sunOnly + r.both;
    next += r.sunOnly + r.both + r.viewOnly;
  }
  staging_.resize(next * kInstanceFloats);
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    const std::uint8_t seen = seenBy_[i];
    if (!seen) continue;
    const eng::DrawItem& d = frame.items[i];
    const std::size_t g = groupOf_[i];
    std::size_t& slot = seen == kSeenBySun ? sunOnlyAt[g] : seen == kSeenByView ? viewOnlyAt[g] : bothAt[g];
    float* out = staging_.data() + (slot++) * kInstanceFloats;
    const float* model = glm::value_ptr(d.model);
    std::copy(model, model + 16, out);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where
    // the model matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    const float* n = glm::value_ptr(normal);
    std::copy(n, n + 9, out + 16);
    const eng::Vec3 linear = toLinear(d.color);
    // The colour follows 16 model and 9 normal floats, hence 25. Alpha is coverage rather than
    // light, so it is not converted.
    out[25] = linear.r;
    out[26] = linear.g;
    out[27] = linear.b;
    out[28] = d.color.a;
  }
}

void ShapeRenderer::stageShadowCopies(const eng::Mat4& sunClip, const eng::MapRegion& redraw) {
  // The count is taken before anything is appended, which marks where the original records end and
  // the copies begin.
  const std::size_t all = staging_.size() / kInstanceFloats;
  for (Range& r : ranges_) {
    const std::size_t from = r.first, count = r.shadowCount;
    r.shadowFirst = staging_.size() / kInstanceFloats;
    r.shadowCount = 0;
    // With nothing to redraw, each group keeps a shadow count of 0 and drawMeshes() skips it.
    if (redraw.empty()) continue;
    for (std::size_t i = from; i < from + count && i < all; ++i) {
      // The record is copied out first because the insert below may move staging_'s memory, which
      // would leave a pointer into it dangling.
      std::array<float, kInstanceFloats> record;
      std::copy_n(staging_.data() + i * kInstanceFloats, kInstanceFloats, record.data());
      // The record starts with the model matrix, so its first 16 floats can be read back as one.
      if (!eng::casterReaches(sunClip, glm::make_mat4(record.data()), redraw, shadowSize_)) continue;
      staging_.insert(staging_.end(), record.begin(), record.end());
      ++r.shadowCount;
    }
  }
}

// GL 3.3 has no draw call that takes a first instance, so the attribute pointers are moved
// instead. They are stored in the bound vertex array, so the mesh's must be bound first. For
// instance 10 the base is 10 * 116 = 1160, and its colour starts at 1160 + 100 = 1260.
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

void ShapeRenderer::drawMeshes(bool shadowPass) const {
  for (std::size_t g = 0; g < kGroups; ++g) {
    const Range& r = ranges_[g];
    const std::size_t n = shadowPass ? r.shadowCount : r.litCount();
    if (n == 0) continue;
    // The shadow pass draws the coarse mesh of the same kind whatever detail the view chose. The
    // instance range still comes from group g, because that is where the records were staged.
    const std::size_t meshGroup =
        shadowPass ? group(static_cast<eng::UnitMesh>(g / eng::kMeshDetailCount), eng::MeshDetail::Coarse) : g;
    const Mesh& mesh = meshes_[meshGroup];
    glBindVertexArray(mesh.vao);
    pointInstancesAt(shadowPass ? r.shadowFirst : r.litFirst());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
  }
  glBindVertexArray(0);
}

void ShapeRenderer::drawSky(const eng::Camera& cam, const eng::Mat4& projection, const eng::Mat4& view) const {
  // Directions only: the view without its translation.
  const eng::Mat4 turn = eng::Mat4(glm::mat3(view));
  const eng::Mat4 clipToWorld = glm::inverse(projection * turn);
  // The depth buffer is cleared to the far plane, where the sky lies too, so GL_LESS would reject
  // it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id());
  glUniformMatrix4fv(sky_.uniform("uClipToWorldDirection"), 1, GL_FALSE, glm::value_ptr(clipToWorld));
  glUniform3f(sky_.uniform("uSkyColour"), cam.skyColor.r, cam.skyColor.g, cam.skyColor.b);
  // With fog, the horizon takes the fog's colour, so distant shapes fade into the sky behind them.
  const eng::Vec4 horizon = cam.hasFog() ? cam.fogColor : cam.skyColor;
  glUniform3f(sky_.uniform("uHorizonColour"), horizon.r, horizon.g, horizon.b);
  glBindVertexArray(emptyVao_);
  // One triangle is enough to cover the screen; the vertex shader gets no attributes to read.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes are switched back on because a later depth clear would have no effect while they
  // are masked.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void ShapeRenderer::draw(const eng::FrameContents& frame, int width, int height) {
  // These stand in when the frame has no camera or no light, so the code below needs no null
  // checks. They must live until the end of draw(), as cam and sun may refer to them.
  const eng::Camera fallbackCamera;
  const eng::DirectionalLight fallbackLight;
  const eng::Camera& cam = frame.camera ? *frame.camera : fallbackCamera;
  const eng::DirectionalLight& sun = frame.light ? *frame.light : fallbackLight;
  const eng::Vec3 eyeForward = frame.eyeRotation * eng::kForward;
  const bool shadows = shadowFbo_ && sun.shadows && shadowsOn_;
  const eng::ShadowFrustum fit =
      eng::fitShadowFrustum(frame.eyePosition, eyeForward, frame.lightDirection, kShadowRadius, shadowSize_);
  // A height of zero, as a minimised window can have, gives an aspect of 1 instead of a division
  // by zero.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const eng::Mat4 projection = cam.projection(aspect);
  const eng::Mat4 view = eng::viewMatrix(frame.eyePosition, frame.eyeRotation);
  const eng::Mat4 viewProjection = projection * view;
  const eng::Frustum seen = eng::Frustum::fromMatrix(viewProjection);
  const eng::Frustum sunSees = eng::Frustum::fromMatrix(fit.viewProjection);
  // While the sun's view stays put, only where casters moved is drawn again (see
  // ShadowMapUpdate.h), by the casters that reach there: the clear and the casters' texels
  // cost the software rasteriser about a quarter of the frame with two threads.
  const eng::MapRegion region =
      shadows ? mapUpdate_.next(frame.items, fit.viewProjection, shadowSize_) : eng::MapRegion{};
  // Both passes read this one buffer, so it is filled before either draws. Without shadows the
  // sun's frustum is null, and casters outside the view are not staged.
  upload(frame, seen, shadows ? &sunSees : nullptr, fit.viewProjection, region, cam.fieldOfView, height);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Scissoring and the depth mask affect glClear as well as drawing, so both are set before the
  // first clear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  if (!region.empty()) drawShadowMap(region, fit.viewProjection);

  // The viewport is set after the shadow pass, which changes it to the map's size. Only depth is
  // cleared, since the sky fills the pixels that no shape covers.
  glViewport(0, 0, width, height);
  glClear(GL_DEPTH_BUFFER_BIT);

  // The eye space is mirrored in Z (see viewMatrix), which turns outward faces clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 gives 0, 0 gives
  // 0.5 and 1 gives 1. The scale applies first, then the shift.
  const eng::Mat4 toTexture =
      glm::translate(eng::Mat4(1.0f), eng::Vec3(0.5f)) * glm::scale(eng::Mat4(1.0f), eng::Vec3(0.5f));
  drawLit(frame, cam, sun, viewProjection, toTexture * fit.viewProjection, shadows);
  // The sky last, at the far plane: only where no shape is, which is most of a level's screen.
  drawSky(cam, projection, view);

  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
}

void ShapeRenderer::drawShadowMap(const eng::MapRegion& region, const eng::Mat4& sunClip) const {
  // Back to the framebuffer the caller bound after (the window's, or a smaller one to scale up).
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  if (region.partOf(shadowSize_)) {
    // The scissor limits both the clear and the casters, so depths outside the region stay as
    // earlier frames drew them.
    glEnable(GL_SCISSOR_TEST);
    glScissor(region.x, region.y, region.width, region.height);
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on steep faces, so that a lit surface does
  // not shadow itself through rounding.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depth_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(sunClip));
  drawMeshes(true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void ShapeRenderer::drawLit(const eng::FrameContents& frame, const eng::Camera& cam, const eng::DirectionalLight& sun,
                            const eng::Mat4& viewProjection, const eng::Mat4& shadowMatrix, bool shadows) const {
  // A negative intensity counts as 0, so a light cannot take brightness away.
  const eng::Vec3 sunColour = toLinear(sun.color) * std::max(sun.intensity, 0.0f);
  const GlProgram& lit = lit_[!shadows ? 0 : shadowTaps_ == 1 ? 1 : 2];  // by kTapCounts
  glUseProgram(lit.id());
  glUniformMatrix4fv(lit.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(lit.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  glUniform3fv(lit.uniform("uEye"), 1, glm::value_ptr(frame.eyePosition));
  const eng::Vec3 toSun = -frame.lightDirection;
  glUniform3fv(lit.uniform("uToSun"), 1, glm::value_ptr(toSun));
  glUniform3fv(lit.uniform("uSunColour"), 1, glm::value_ptr(sunColour));
  const eng::Vec3 ambient = toLinear(sun.ambient);
  glUniform3fv(lit.uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform2f(lit.uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_),
              1.0f / static_cast<float>(shadowSize_));
  // The fog's colour is sent unconverted, as drawSky() sends the horizon's, so that the two agree;
  // the sun and ambient colours are made linear first.
  glUniform3f(lit.uniform("uFogColour"), cam.fogColor.r, cam.fogColor.g, cam.fogColor.b);
  // Without fog the end is sent equal to the start.
  glUniform2f(lit.uniform("uFog"), cam.fogStart, cam.hasFog() ? cam.fogEnd : cam.fogStart);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // The sampler is given the number of the texture unit, 0, and not the texture's name.
  glUniform1i(lit.uniform("uShadowMap"), 0);
  drawMeshes(false);
}

}  // namespace app
