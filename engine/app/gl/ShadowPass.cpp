/*
 * Renders the depth of the shadow casters as the sun sees them and hands the map to the surface
 * shaders. Init comes first: it builds the depth program and a 1 x 1 map. Draw then fits a square
 * around what matters in the view, lists the casters in it, and reuses the last map, completes a
 * copy of the still casters, or redraws everything. Those choices compare caster lists in the
 * order of Less, so the lists must stay sorted. Bind passes on the texture, matrix and texel size
 * that Draw left behind.
 */
#include "engine/app/gl/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

#include "engine/app/gl/Shaders.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine::app::gl {
namespace {

// A box in the sun's view space, grown point by point.
struct Box {
  // Starts inside out, so the first point added sets both ends on every axis.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  void Add(const Vector3& p) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  bool empty() const { return lo.x > hi.x; }
};

// The corners of a draw's mesh box in world space, into `box` through `toLight`.
void AddDraw(Box& box, const MeshDraw& d, const Matrix4x4& toLight) {
  Vector3 lo = d.mesh->bounds.min(), hi = d.mesh->bounds.max();
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side per axis: i = 5 takes hi.x, lo.y, hi.z. All eight corners are
    // needed, because after the rotations any of them can be the outermost.
    Vector3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    box.Add(toLight.MultiplyPoint3x4(d.model.MultiplyPoint3x4(c)));
  }
}

// The corners of the camera's view out to `distance`, into `box` through `toLight`.
void AddViewSlice(Box& box, const RenderView& view, float distance, const Matrix4x4& toLight) {
  const Camera& cam = *view.camera;
  float nearPlane = std::isfinite(cam.nearClipPlane) ? std::max(cam.nearClipPlane, 0.0f) : 0.3f;
  float farPlane = std::isfinite(cam.farClipPlane) ? std::min(cam.farClipPlane, distance) : distance;
  // Keeps the slice from collapsing or turning over: near 0.3 with far 0.1 gives a far plane of
  // 0.31.
  farPlane = std::max(farPlane, nearPlane + 0.01f);
  for (float depth : {nearPlane, farPlane}) {
    float halfY = view.orthographic ? cam.orthographicSize : depth * view.tanHalfY;
    // An orthographic view has the same size at every depth; its width comes from the ratio of the
    // tangents, so size 5 at 16:9 gives a half-width of about 8.9.
    float halfX = view.orthographic ? halfY * view.tanHalfX / std::max(view.tanHalfY, 1e-6f) : depth * view.tanHalfX;
    // If both depths are skipped the box stays empty, and Draw returns without shadows.
    if (!std::isfinite(halfX) || !std::isfinite(halfY)) continue;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        box.Add(toLight.MultiplyPoint3x4(view.position + view.forward * depth + view.right * (sx * halfX) +
                                         view.up * (sy * halfY)));
  }
}

bool CastsShadow(const MeshDraw& d) { return d.castShadows && d.material->shader == ShaderKind::Lit; }

// Makes `texture` the only attachment of `fbo` (depth, no colour buffers) and tells whether the
// framebuffer is complete; the framebuffer bound before is bound again.
bool AttachDepthOnly(GLuint fbo, GLuint texture) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  // The depth program still outputs a colour; with no draw buffer it is dropped. The setting is
  // stored in the framebuffer object, so doing it once is enough.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

}  // namespace

ShadowPass::~ShadowPass() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
  if (stillTexture_) glDeleteTextures(1, &stillTexture_);
}

bool ShadowPass::Init() {
  bool ok = depth_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  // Ensure runs even after a failed build, so there is a texture for Bind either way.
  return Ensure(1) && ok;
}

bool ShadowPass::Ensure(int size) {
  if (texture_ && size_ == size) return true;
  // New storage has undefined contents, so Draw must not take the old map or the still map for
  // current.
  kept_ = stillValid_ = false;
  if (!texture_) {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &fbo_);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of the comparison, as sampler2DShadow requires: with 0.40
  // stored, a reference of 0.39 gives 1 (lit) and 0.45 gives 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  bool complete = AttachDepthOnly(fbo_, texture_);
  size_ = size;
  if (!complete) {
    Log::Error(Str("[Render] the shadow map of ", size, " x ", size, " is incomplete: no shadows"));
    return false;
  }
  return CheckError("shadow map") == false;
}

bool ShadowPass::EnsureStill() {
  if (stillFbo_) return true;
  glGenTextures(1, &stillTexture_);
  glGenFramebuffers(1, &stillFbo_);
  glBindTexture(GL_TEXTURE_2D, stillTexture_);
  // Format and size must match the map made by Ensure, because a depth blit between different
  // depth formats is an error.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  bool complete = AttachDepthOnly(stillFbo_, stillTexture_);
  if (!complete || CheckError("still shadow map")) {
    glDeleteFramebuffers(1, &stillFbo_);
    glDeleteTextures(1, &stillTexture_);
    // Zero ids make the next call try again from the start.
    stillFbo_ = stillTexture_ = 0;
    return false;  // every caster is drawn each time instead
  }
  return true;
}

void ShadowPass::Draw(const std::vector<MeshDraw>& opaque, const RenderView& view, const Environment& env,
                      GLuint target) {
  // Cleared before the early returns below, so each of them leaves the pass inactive.
  active_ = false;
  redrawn_ = false;
  casters_ = 0;
  if (!env.hasSun || !env.sunShadows || !depth_.valid()) return;
  Vector3 dir = env.sunDirection;
  // The up vector must not be parallel to the sun's direction; within about 8 degrees of vertical,
  // Forward takes the place of Up.
  Quaternion rot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
  // Placed at the world origin and not at the camera, so a still point keeps its light-space
  // position while the camera moves. The grid and the reuse of the map below depend on this.
  Matrix4x4 toLight = Matrix4x4::View(Vector3::Zero(), rot);

  Box casters, receivers, slice;
  // Same index as `opaque`; draws that cast nothing keep an empty box.
  std::vector<Box> boxes(opaque.size());
  for (size_t i = 0; i < opaque.size(); ++i) {
    const MeshDraw& d = opaque[i];
    if (CastsShadow(d)) {
      AddDraw(boxes[i], d, toLight);
      casters.Add(boxes[i].lo);
      casters.Add(boxes[i].hi);
    }
    // Only what the camera sees receives; the ground far behind it does not widen the map.
    if (d.inView && d.receiveShadows && d.material->shader == ShaderKind::Lit) AddDraw(receivers, d, toLight);
  }
  if (casters.empty() || receivers.empty()) return;
  AddViewSlice(slice, view, kDistance, toLight);
  if (slice.empty()) return;
  // Across the sun: the seen part of what casts or receives; along it: every caster in front.
  Box scene = casters;
  scene.Add(receivers.lo);
  scene.Add(receivers.hi);
  float x0 = std::max(slice.lo.x, scene.lo.x), x1 = std::min(slice.hi.x, scene.hi.x);
  float y0 = std::max(slice.lo.y, scene.lo.y), y1 = std::min(slice.hi.y, scene.hi.y);
  // Written as a negation so that NaN bounds return here too.
  if (!(x1 > x0 && y1 > y0)) return;
  // Square texels, the box grown to a whole number of them on a fixed grid, so a moving
  // camera does not make the edges crawl.
  float extent = std::max(x1 - x0, y1 - y0);
  // Two texels are held back for the snapping below. It moves the start down by less than one
  // texel (3.27 becomes 3.2 with texels of 0.1), so kSize texels still reach past the far edge.
  float texel = extent / static_cast<float>(kSize - 2);
  x0 = std::floor(x0 / texel) * texel;
  y0 = std::floor(y0 / texel) * texel;
  float side = texel * kSize;
  // The margin keeps the range from being zero for a flat scene and keeps its outermost faces off
  // the clip planes.
  float z0 = std::min(casters.lo.z, receivers.lo.z) - 0.5f;
  float z1 = std::max(casters.hi.z, receivers.hi.z) + 0.5f;
  if (!std::isfinite(side) || !std::isfinite(z0) || !std::isfinite(z1) || side <= 0.0f) return;
  Matrix4x4 lightViewProjection = Matrix4x4::Ortho(x0, x0 + side, y0, y0 + side, z0, z1) * toLight;
  // Takes clip space to texture space, scale first: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1.
  Matrix4x4 toUnit = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
  shadowMatrix_ = toUnit * lightViewProjection;
  texelWorld_ = texel;
  depthRange_ = z1 - z0;
  if (!Ensure(kSize)) return;

  casterScratch_.clear();
  for (size_t i = 0; i < opaque.size(); ++i) {
    const MeshDraw& d = opaque[i];
    // Casters across the sun from the map's square cast nothing into it.
    const Box& b = boxes[i];
    if (!CastsShadow(d) || b.hi.x < x0 || b.lo.x > x0 + side || b.hi.y < y0 || b.lo.y > y0 + side) continue;
    // The box tested above comes from d.mesh, so a shadowMesh should not reach outside those
    // bounds.
    const GpuMesh* mesh = d.shadowMesh ? d.shadowMesh : d.mesh;
    // With `upload` stored beside the pointer, a mesh whose upload value changes counts as a
    // different caster even at the same address.
    casterScratch_.push_back(Caster{mesh, mesh->upload, d.model});
  }
  casters_ = static_cast<int>(casterScratch_.size());
  // Sorted, casters of one mesh are neighbours (one instanced draw) and sets compare in order.
  std::sort(casterScratch_.begin(), casterScratch_.end(), Less);
  const std::vector<Caster>& now = casterScratch_;
  bool sameSquare = kept_ && SameMatrix(lightViewProjection, keptLightViewProjection_);
  // Same square and same casters: the texture already holds the right map, so only the target and
  // viewport are set.
  if (sameSquare && Same(now, keptCasters_)) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    SetViewport(view);
    active_ = true;
    return;
  }

  // What stood still since the last frame goes into the still map (once), the rest is drawn
  // over a copy of it each frame. Depth keeps the nearest value, so the two steps give
  // exactly the map of drawing every caster at once.
  std::vector<Caster> moving;
  bool useStill = false;
  // The still map serves as long as all its casters are present unchanged: still {A, B} and now
  // {A, B, C} leave only C to draw. If B moves or goes, the test fails.
  if (stillValid_ && SameMatrix(lightViewProjection, stillLightViewProjection_) &&
      std::includes(now.begin(), now.end(), still_.begin(), still_.end(), Less)) {
    std::set_difference(now.begin(), now.end(), still_.begin(), still_.end(), std::back_inserter(moving), Less);
    useStill = true;
  } else if (sameSquare) {
    // Still means identical to the last drawn list: kept {A, B, C} and now {A, B, D} put A and B
    // into the still map and leave D to draw.
    std::vector<Caster> still;
    std::set_intersection(now.begin(), now.end(), keptCasters_.begin(), keptCasters_.end(), std::back_inserter(still),
                          Less);
    if (!still.empty() && EnsureStill()) {
      std::set_difference(now.begin(), now.end(), still.begin(), still.end(), std::back_inserter(moving), Less);
      BeginDepth(stillFbo_);
      DrawCasters(still, lightViewProjection);
      still_.swap(still);
      stillLightViewProjection_ = lightViewProjection;
      stillValid_ = true;
      useStill = true;
    }
  }
  if (useStill) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // The scissor also clips blits, so it must be off before the copy.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // No clear here, as it would wipe the copied casters.
    BeginDepth(fbo_, false);
    DrawCasters(moving, lightViewProjection);
  } else {
    BeginDepth(fbo_);
    DrawCasters(now, lightViewProjection);
  }
  casterDrawn_ = useStill ? static_cast<int>(moving.size()) : casters_;
  // Blending, culling and the scissor stay off after this; the next pass has to set what it needs.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  SetViewport(view);
  active_ = !CheckError("shadow map draw");
  redrawn_ = true;
  // After a GL error nothing is kept, so the next frame draws the map afresh.
  kept_ = active_;
  stillValid_ = stillValid_ && active_;
  keptLightViewProjection_ = lightViewProjection;
  // The old kept list becomes the next scratch buffer, saving an allocation. `now` refers to
  // casterScratch_, so it must not be read after this.
  keptCasters_.swap(casterScratch_);
}

void ShadowPass::SetViewport(const RenderView& view) {
  glViewport(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
             static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
}

void ShadowPass::BeginDepth(GLuint fbo, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, kSize, kSize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // Both sides of a face cast, so open or single-sided meshes throw shadows whichever way they
  // face.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  if (clear) {
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more on steep faces, to keep surfaces from
  // shadowing themselves. The still map gets the same offset, so copied and freshly drawn casters
  // agree.
  glPolygonOffset(1.5f, 2.0f);
}

void ShadowPass::DrawCasters(const std::vector<Caster>& casters, const Matrix4x4& lightViewProjection) {
  if (casters.empty()) return;
  instances_.Clear();
  // The depth program reads only the matrix, so scale and colour are fillers. All casters share
  // one upload, and each run below starts at its own offset.
  for (const Caster& c : casters) instances_.Add(c.model, Vector3::One(), Color::White());
  instances_.Upload();
  depth_.Use();
  depth_.Set("uLightViewProjection", lightViewProjection);
  for (size_t first = 0; first < casters.size();) {
    // Meshes A, A, B give the runs [0, 2) and [2, 3), two draw calls. An unsorted list would still
    // draw correctly, but in more calls.
    size_t end = first;
    while (end < casters.size() && casters[end].mesh == casters[first].mesh) ++end;
    const GpuMesh* mesh = casters[first].mesh;
    glBindVertexArray(mesh->vao);
    // Attribute state belongs to the bound vertex array, so Bind follows glBindVertexArray and
    // Unbind comes before the next one.
    instances_.Bind(static_cast<int>(first));
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    InstanceBuffer::Unbind();
    first = end;
  }
  glBindVertexArray(0);
}

// Compares bits, so the smallest change counts; 0 against -0 costs a needless redraw but never a
// stale map.
bool ShadowPass::SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

// Mesh comes first to keep equal meshes together. The byte order of matrices has no meaning, but
// it is consistent even for NaN, which sorting and the set operations need.
bool ShadowPass::Less(const Caster& a, const Caster& b) {
  if (a.mesh != b.mesh) return std::less<const GpuMesh*>()(a.mesh, b.mesh);
  if (a.upload != b.upload) return a.upload < b.upload;
  return std::memcmp(a.model.m, b.model.m, sizeof(a.model.m)) < 0;
}

// Compares position by position, which is enough because both lists are sorted by Less.
bool ShadowPass::Same(const std::vector<Caster>& a, const std::vector<Caster>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].mesh != b[i].mesh || a[i].upload != b[i].upload ||
        std::memcmp(a[i].model.m, b[i].model.m, sizeof(a[i].model.m)) != 0)
      return false;
  return true;
}

// `surface` must be in use already, since Set writes to the bound program. Unit 0 is made active
// again so that later texture binds do not replace the shadow map.
void ShadowPass::Bind(ShaderProgram& surface) const {
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
  surface.Set("uShadowMap", 1);
  surface.Set("uShadowMatrix", shadowMatrix_);
  // Normal offset of two texels (less on faces turned to the sun), depth bias of one.
  float range = std::max(depthRange_, 1e-3f);
  // With texels of 0.05 units and a depth range of 50, the offset is 0.1 units and the bias 0.05 /
  // 50 = 0.001 of the map's depth.
  surface.Set("uShadowParams",
              Vector3{1.0f / static_cast<float>(std::max(size_, 1)), 2.0f * texelWorld_, texelWorld_ / range});
}

}  // namespace engine::app::gl
