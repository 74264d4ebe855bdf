#pragma once
// OffscreenTarget: draws frames of a World without any window (EGL, see EglContext) into a
// framebuffer of width x height pixels and reads them back, to save pictures and to test
// what the renderer draws.
//
// - Create(w, h): opens the EGL context and builds the framebuffer and the renderer. Sizes are
//   clamped to 1..8192. Returns nullptr, with one error line saying why (no EGL device, no
//   GLES 3), when offscreen drawing is impossible here; `why` receives the same text.
// - Render(world): draws one frame with the renderer (the game's screen is letterboxed into
//   the target when their aspects differ, see Renderer) and reads the pixels back. It does not
//   step the world. False when drawing failed (the pixels then stay as they were). With
//   readBack false it only draws and waits for the GPU to finish (what a window frame costs).
// - Pixels(): RGBA8, rows from the bottom row up (pixel (x, y) has its origin at the
//   bottom-left, like screen pixels); PixelAt(x, y) reads one (out of range: transparent).
// - SavePng(path): the last frame as an upright PNG.
// The target owns its GL context; it makes the context current on every call, so several
// targets may live side by side on one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Renderer.h"
#include "engine/math/Color.h"

namespace engine {
class World;
}

namespace engine::app {

class EglContext;
namespace gl {
class Framebuffer;
}

class OffscreenTarget {
 public:
  static constexpr int kMaxSize = 8192;

  static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string* why = nullptr);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Render(World& world, bool readBack = true);
  bool SavePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Channels 0..255 of pixel (x, y), origin bottom-left.
  struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  Rgba PixelAt(int x, int y) const;
  Color ColorAt(int x, int y) const;

  Renderer& renderer() { return *renderer_; }
  // Which EGL path is in use ("surfaceless" or "pbuffer") and the GL renderer string.
  std::string Describe() const;

 private:
  OffscreenTarget() = default;
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<gl::Framebuffer> framebuffer_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::app
