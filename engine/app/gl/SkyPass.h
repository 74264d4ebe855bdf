#pragma once
// SkyPass: clears a camera's viewport the way its clear flags say.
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

 private:
  // Fills the viewport with `color` (nullptr: depth only) and resets depth to the far plane.
  void Fill(const Color* color);
  ShaderProgram sky_, solid_;
  GLuint vao_ = 0;  // empty: the full-screen triangle comes from gl_VertexID
};

}  // namespace engine::app::gl
