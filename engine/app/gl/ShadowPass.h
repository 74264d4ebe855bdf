#pragma once
// ShadowPass: the sun's shadow map for one camera.
//
// When the world's sun has Light::shadows on, Draw renders the depth of every shadow caster
// (an opaque Lit draw whose MeshRenderer has castShadows) as seen from the sun into a
// kSize x kSize depth texture. The sun's orthographic view is fitted, across the sun, to the
// part of the camera's view within kDistance of the camera (narrowed to the box of the
// casters and receivers), and along the sun to every caster, so objects outside the camera's
// view still cast into it. Casters of one mesh draw in one instanced draw, both faces with a slope-scaled depth offset;
// receivers add a normal offset and a small depth bias when they compare (see Shaders.h), so lit faces show no acne and
// contact shadows stay attached.
//
// Bind() puts the map on texture unit 1 and sets the surface program's shadow uniforms: a
// draw receives shadows when its MeshRenderer has receiveShadows and the map was drawn this
// frame. Without shadows a 1 x 1 map is bound (a shadow sampler always has a depth texture).
// Draw leaves the framebuffer `target` bound with `viewport` set.
//
// The map is kept between frames: when the casters that would draw (their meshes, uploads and
// model matrices, in order) and the sun's view of the map are exactly those of the map already
// drawn, it is not drawn again (lastRedrawn() is false). Anything that moves a caster, turns
// the sun or moves the map's square with the camera redraws it in that same frame. When the
// square stays and only some casters change, those that stood still are drawn once into a
// still map; each frame then copies it and draws only the changed casters over it
// (lastDrawnCasters()), which gives exactly the depth of drawing them all.
#include <cstdint>
#include <vector>

#include "engine/app/gl/InstanceBuffer.h"
#include "engine/app/gl/MeshPass.h"
#include "engine/app/gl/RenderView.h"
#include "engine/app/gl/ShaderProgram.h"

namespace engine::app::gl {

class ShadowPass {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kDistance = 25.0f;

  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool Init();
  void Draw(const std::vector<MeshDraw>& opaque, const RenderView& view, const Environment& env, GLuint target);
  // Binds the map (unit 1) and sets the uniforms of the surface program.
  void Bind(ShaderProgram& surface) const;
  bool active() const { return active_; }
  int lastCasterCount() const { return casters_; }
  // Whether the last Draw rendered the map (false: the kept map was still exact, or no shadows).
  bool lastRedrawn() const { return redrawn_; }
  // Casters the last Draw drew (0 when the kept map was reused).
  int lastDrawnCasters() const { return redrawn_ ? casterDrawn_ : 0; }
  // World -> shadow map uv (x, y) and depth (z), all 0..1, of the last map drawn.
  const Matrix4x4& shadowMatrix() const { return shadowMatrix_; }

 private:
  // What the map's depth depends on, per caster drawn.
  struct Caster {
    const GpuMesh* mesh = nullptr;
    uint64_t upload = 0;
    Matrix4x4 model;
  };
  static bool Same(const std::vector<Caster>& a, const std::vector<Caster>& b);
  static bool Less(const Caster& a, const Caster& b);
  static bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b);
  static void SetViewport(const RenderView& view);
  bool Ensure(int size);
  bool EnsureStill();
  // Binds `fbo` with the depth state of the casters (cleared to far when `clear`).
  void BeginDepth(GLuint fbo, bool clear = true);
  // Casters sorted by mesh, one instanced draw per mesh.
  void DrawCasters(const std::vector<Caster>& casters, const Matrix4x4& lightViewProjection);
  ShaderProgram depth_;
  InstanceBuffer instances_;
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
  bool active_ = false;
  int casters_ = 0;
  bool redrawn_ = false;
  Matrix4x4 shadowMatrix_;
  // The map as drawn last (valid only while kept_).
  bool kept_ = false;
  Matrix4x4 keptLightViewProjection_;
  std::vector<Caster> keptCasters_, casterScratch_;
  int casterDrawn_ = 0;
  // The still casters' map (valid only while stillValid_), of still_ seen through the matrix.
  GLuint stillFbo_ = 0, stillTexture_ = 0;
  bool stillValid_ = false;
  Matrix4x4 stillLightViewProjection_;
  std::vector<Caster> still_;
  float texelWorld_ = 0.0f, depthRange_ = 1.0f;
};

}  // namespace engine::app::gl
