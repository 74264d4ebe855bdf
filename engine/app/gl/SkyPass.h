#pragma once
// SkyPass: clears a camera's viewport the way its clear flags say: Draw before the scene
// clears depth (and the colour of SolidColor), DrawBehind after the opaque scene fills what it
// left open with the sky, so hidden sky is never shaded.
// - Skybox: the world's sky material (RenderSettings::skybox) fills the view. A Sky-shader
//   material is a vertical gradient from secondaryColor at the horizon to color straight up
//   and to bottomColor straight down (secondaryColor below the horizon when bottomColor is
//   transparent); any other material is its flat color. Without a sky material the camera's
//   backgroundColor is used.
// - SolidColor: backgroundColor. Depth: only the depth buffer. Nothing: nothing.
// Colours are written opaque (alpha 1), so a saved picture never has holes.
#include "engine/app/gl/RenderView.h"
#include "engine/app/gl/ShaderProgram.h"

namespace engine::app::gl {

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool Init();
  void Draw(World& world, const RenderView& view);
  // The sky where the depth buffer still holds the far plane (a Skybox camera with a sky).
  void DrawBehind(World& world, const RenderView& view);

 private:
  // Clears the viewport's depth to the far plane and, given a colour, its colour (opaque).
  static void Clear(const RenderView& view, const Color* color);
  ShaderProgram sky_;
  GLuint vao_ = 0;  // empty: the full-screen triangle comes from gl_VertexID
};

}  // namespace engine::app::gl
