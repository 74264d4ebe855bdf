/*
 * Keeps one GL framebuffer with its attachments and rebuilds them as a set when the requested size
 * or depth choice changes. Ensure has to succeed before Bind, because Bind with no framebuffer
 * built selects framebuffer 0.
 */
#include "engine/app/gl/Framebuffer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::app::gl {

Framebuffer::~Framebuffer() { Release(); }

void Framebuffer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool Framebuffer::Ensure(int width, int height, bool depth) {
  width = std::max(1, width);
  height = std::max(1, height);
  // A failed attempt leaves fbo_ at 0, so the next call tries again even with the same arguments.
  if (fbo_ && width == width_ && height == height_ && depth == hasDepth_) return true;
  Release();
  GLint previous = 0;
  // Read after Release: deleting a bound framebuffer reverts the binding to 0, so a deleted name
  // is never restored below.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, and the default minifying filter expects mipmaps, which would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (depth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // The check applies to the bound framebuffer, so it must come before the previous binding
  // returns.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(Str("[Render] framebuffer of ", width, " x ", height, " is incomplete (status 0x", std::hex, status,
                   std::dec, ")"));
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  hasDepth_ = depth;
  return true;
}

void Framebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

}  // namespace engine::app::gl
