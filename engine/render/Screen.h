#pragma once
// Screen: the size in pixels of the surface the game draws to, shared by every world of the
// process. Headless runs keep the default 1242 x 2688 (portrait, the UI reference resolution,
// so the reference scale is 1); the window and web front ends call SetSize whenever their
// framebuffer changes. Pixel coordinates have their origin at the bottom-left, y up.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1242;
  static constexpr int kDefaultHeight = 2688;

  static int width();
  static int height();
  // Sets the surface size. A width or height below 1 is refused (logged, size unchanged).
  static void SetSize(int width, int height);
  // Back to the headless default (tests use it to undo a SetSize).
  static void ResetSize();
  // Bumped at every change of the size, so consumers can cache layouts.
  static unsigned version();
};

}  // namespace engine
