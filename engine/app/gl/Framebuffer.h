#pragma once
// Framebuffer: an offscreen colour buffer (RGBA8 texture, linear filtering, clamped) with an
// optional depth-stencil buffer, resized on demand. Used for the outline buffers and by the
// offscreen target.
#include "engine/app/gl/Gl.h"

namespace engine::app::gl {

class Framebuffer {
 public:
  Framebuffer() = default;
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // (Re)creates the buffers when the size changes; false (logged) when the driver refuses
  // the combination. Sizes below 1 are taken as 1.
  bool Ensure(int width, int height, bool depth);
  void Bind() const;
  GLuint fbo() const { return fbo_; }
  GLuint texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool hasDepth_ = false;
};

}  // namespace engine::app::gl
