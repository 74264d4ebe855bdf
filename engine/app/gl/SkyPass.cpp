/*
 * Clears a camera's viewport before its scene is drawn and paints the sky into what the scene
 * leaves open. Draw picks the clear from the camera's flags, and DrawBehind runs after the opaque
 * scene, testing against the depth that scene wrote. Both ask HasSky, so a Skybox camera skips its
 * colour clear only when DrawBehind will paint the sky.
 */
#include "engine/app/gl/SkyPass.h"

#include "engine/app/gl/Shaders.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine::app::gl {

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init() {
  glGenVertexArrays(1, &vao_);
  return sky_.Build("sky", shaders::kFullScreenVertex, shaders::kSkyFragment);
}

namespace {

bool HasSky(World& world, const Camera& cam, const ShaderProgram& program) {
  // A sky program that failed to build counts as no sky, so the camera falls back to its
  // background colour.
  return cam.clearFlags == CameraClearFlags::Skybox && RenderSettings::Of(world).skybox && program.valid();
}

}  // namespace

// Clears only the camera's viewport (the scissor keeps a clear inside it).
void SkyPass::Clear(const RenderView& view, const Color* color) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
            static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
  // glClear obeys the write masks: with depth writes left off by an earlier pass, the old depth
  // would survive.
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  GLbitfield bits = GL_DEPTH_BUFFER_BIT;
  if (color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color->r, color->g, color->b, 1.0f);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  glClear(bits);
  glDisable(GL_SCISSOR_TEST);
}

void SkyPass::Draw(World& world, const RenderView& view) {
  const Camera& cam = *view.camera;
  switch (cam.clearFlags) {
    case CameraClearFlags::Nothing:
      return;
    case CameraClearFlags::Depth:
      Clear(view, nullptr);
      return;
    case CameraClearFlags::SolidColor:
      Clear(view, &cam.backgroundColor);
      return;
    case CameraClearFlags::Skybox:
      // The sky's colour comes after the opaque scene (DrawBehind); without a sky, the
      // background colour.
      Clear(view, HasSky(world, cam, sky_) ? nullptr : &cam.backgroundColor);
      return;
  }
}

void SkyPass::DrawBehind(World& world, const RenderView& view) {
  const Camera& cam = *view.camera;
  if (!HasSky(world, cam, sky_)) return;
  const auto& sky = RenderSettings::Of(world).skybox;
  // On the far plane, where nothing was drawn: only the pixels the scene leaves open are shaded.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is 1.0, so a sky at the far plane passes only because equal depth is
  // accepted; GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  sky_.Set("uForward", view.forward);
  sky_.Set("uRight", view.right * view.tanHalfX);
  sky_.Set("uUp", view.up * view.tanHalfY);
  sky_.Set("uTop", sky->color);
  bool gradient = sky->shader == ShaderKind::Sky;
  Color horizon = gradient ? sky->secondaryColor : sky->color;
  sky_.Set("uHorizon", horizon);
  // A flat material gives the same colour to all three uniforms.
  sky_.Set("uBottom", gradient && sky->bottomColor.a > 0.0f ? sky->bottomColor : horizon);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes go back on, but blending and culling stay off.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::app::gl
