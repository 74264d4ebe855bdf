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
  // World -> shadow map uv (x, y) and depth (z), all 0..1, of the last map drawn.
  const Matrix4x4& shadowMatrix() const { return shadowMatrix_; }

 private:
  bool Ensure(int size);
  ShaderProgram depth_;
  InstanceBuffer instances_;
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
  bool active_ = false;
  int casters_ = 0;
  Matrix4x4 shadowMatrix_;
  float texelWorld_ = 0.0f, depthRange_ = 1.0f;
};

}  // namespace engine::app::gl
