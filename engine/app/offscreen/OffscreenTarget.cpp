/*
 * Draws a World into a framebuffer on a private EGL context and keeps the last pixels read back in
 * memory. Create() opens the context first, because the framebuffer and renderer are made with GL
 * calls that need it current. Render() makes it current again, draws and optionally copies the
 * result into `pixels_`, which SavePng(), PixelAt() and ColorAt() read without touching GL.
 */
#include "engine/app/offscreen/OffscreenTarget.h"

#include <algorithm>

#include "engine/app/PngWriter.h"
#include "engine/app/gl/Framebuffer.h"
#include "engine/app/gl/Gl.h"
#include "engine/app/offscreen/EglContext.h"
#include "engine/core/Log.h"

namespace engine::app {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string* why) {
  std::string reason;
  auto context = EglContext::Open(&reason);
  if (!context) {
    Log::Error("[Render] offscreen target unavailable: " + reason);
    if (why) *why = reason;
    return nullptr;
  }
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->width_ = std::clamp(width, 1, kMaxSize);
  t->height_ = std::clamp(height, 1, kMaxSize);
  if (t->width_ != width || t->height_ != height)
    Log::Warning(Str("[Render] offscreen size ", width, " x ", height, " clamped to ", t->width_, " x ", t->height_));
  t->context_ = std::move(context);
  t->framebuffer_ = std::make_unique<gl::Framebuffer>();
  if (!t->framebuffer_->Ensure(t->width_, t->height_, true)) {
    reason = Str("the GL driver refused a ", t->width_, " x ", t->height_, " framebuffer");
    Log::Error("[Render] offscreen target unavailable: " + reason);
    if (why) *why = reason;
    t->framebuffer_.reset();
    return nullptr;
  }
  t->renderer_ = std::make_unique<Renderer>();
  t->renderer_->Init();
  // Sized once for the read-back, which writes straight into it. Until the first one, pixels read
  // as transparent black.
  t->pixels_.assign(static_cast<size_t>(t->width_) * t->height_ * 4, 0);
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  // GL objects go while their context is current, then the context itself.
  if (context_) context_->MakeCurrent();
  renderer_.reset();
  framebuffer_.reset();
  context_.reset();
}

bool OffscreenTarget::Render(World& world, bool readBack) {
  if (!context_->MakeCurrent()) {
    Log::Error("[Render] offscreen target: cannot make its context current");
    return false;
  }
  framebuffer_->Bind();
  renderer_->Draw(world, width_, height_);
  if (readBack) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  } else {
    // Without a read-back nothing else here waits for the GPU, so this call blocks until the
    // drawing is done.
    glFinish();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return !gl::CheckError("offscreen read-back");
}

// Writes the last pixels read back; a frame rendered with readBack false does not change the
// picture.
bool OffscreenTarget::SavePng(const std::string& path) const {
  return WritePngBottomUp(path, width_, height_, pixels_);
}

OffscreenTarget::Rgba OffscreenTarget::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Four bytes per pixel, row by row from the bottom: in a target 100 wide, pixel (3, 2) starts at
  // byte (2 x 100 + 3) x 4 = 812.
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Color OffscreenTarget::ColorAt(int x, int y) const {
  Rgba p = PixelAt(x, y);
  // Maps bytes to the range 0 to 1, so 255 becomes exactly 1.
  return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

std::string OffscreenTarget::Describe() const {
  return Str(width_, " x ", height_, " offscreen (EGL ", context_->platform(), ", ", context_->renderer(), ")");
}

}  // namespace engine::app
