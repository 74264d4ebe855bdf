#pragma once
// OutlinePass: the outline highlight of objects whose Highlighter is shown, for a camera that
// has an enabled HighlightingRenderer (a camera without one draws no outlines).
//
// Screen-space: the renderers under each shown highlighter (its object and descendants,
// active ones) are drawn flat in the highlighter's colour into a mask; the mask is shrunk by
// the camera's downsampleFactor and blurred blurIterations times (tap offsets blurMinSpread,
// then blurSpread more per pass, in pixels of the shrunk buffer); the blurred glow is laid
// over the picture outside the mask, so the outline hugs the silhouette and shows through
// whatever stands in front of the object. Settings are clamped to sane ranges (downsample
// 1..16, iterations 0..16). Only the screen area the glow can reach (the objects' screen box
// grown by the blur's reach) is worked on, so a small highlighted object costs little.
#include <vector>

#include "engine/app/gl/Framebuffer.h"
#include "engine/app/gl/MeshPass.h"

namespace engine::app::gl {

class OutlinePass {
 public:
  OutlinePass() = default;
  ~OutlinePass();
  OutlinePass(const OutlinePass&) = delete;
  OutlinePass& operator=(const OutlinePass&) = delete;

  bool Init();
  // Draws the outlines of this camera into `target` (the framebuffer being drawn).
  void Draw(World& world, const RenderView& view, MeshCache& meshes, GLuint target);
  int lastOutlinedCount() const { return lastCount_; }

 private:
  ShaderProgram solid_, blur_, composite_;
  Framebuffer mask_, ping_, pong_;
  GLuint vao_ = 0;
  int lastCount_ = 0;
};

}  // namespace engine::app::gl
