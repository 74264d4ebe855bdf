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
  bool ok = sky_.Build("sky", shaders::kFullScreenVertex, shaders::kSkyFragment);
  return solid_.Build("clear", shaders::kFullScreenVertex, shaders::kSolidFragment) && ok;
}

// The viewport is cleared by drawing a full-screen triangle on the far plane rather than with
// glClear: the camera's viewport may be a part of the target, and a draw stays inside it.
void SkyPass::Fill(const Color* color) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (color) {
    solid_.Use();
    solid_.Set("uColor", color->WithAlpha(1.0f));
  } else {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    solid_.Use();
  }
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

void SkyPass::Draw(World& world, const RenderView& view) {
  const Camera& cam = *view.camera;
  switch (cam.clearFlags) {
    case CameraClearFlags::Nothing:
      return;
    case CameraClearFlags::Depth:
      Fill(nullptr);
      return;
    case CameraClearFlags::SolidColor:
      Fill(&cam.backgroundColor);
      return;
    case CameraClearFlags::Skybox:
      break;
  }
  const auto& sky = RenderSettings::Of(world).skybox;
  if (!sky || !sky_.valid()) {
    Fill(&cam.backgroundColor);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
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
  sky_.Set("uBottom", gradient && sky->bottomColor.a > 0.0f ? sky->bottomColor : horizon);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace engine::app::gl
