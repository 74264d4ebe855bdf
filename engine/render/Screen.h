#pragma once
// Screen: the size in pixels of the surface the game draws to, shared by every world of the
// process. Headless runs keep the default 1242 x 2688 (portrait, the UI reference resolution,
// so the reference scale is 1); the window and web front ends call SetSize whenever their
// framebuffer changes. Pixel coordinates have their origin at the bottom-left, y up.
//
// Shapes. The game is laid out for every portrait shape from 9:21 (width / height 0.4286) to
// 3:4 (0.75). SetShape(w, h) gives the headless screen the shape w:h at the reference height:
// round(2688 * w / h) x 2688, so the interface scale (height / 2688) stays 1 at every shape.
// A shape outside the range takes the nearest allowed aspect (9:21 or 3:4).
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1242;
  static constexpr int kDefaultHeight = 2688;
  // The range of aspects (width / height) the game lays out for.
  static constexpr int kNarrowestW = 9, kNarrowestH = 21;
  static constexpr int kWidestW = 3, kWidestH = 4;

  static int width();
  static int height();
  // Sets the surface size. A width or height below 1 is refused (logged, size unchanged).
  static void SetSize(int width, int height);
  // The size of a screen of shape w:h at the reference height, as above; *clamped (when given)
  // tells whether the shape lay outside 9:21..3:4. A w or h below 1 is taken as 1.
  static void SizeForShape(int w, int h, int& width, int& height, bool* clamped = nullptr);
  // SetSize(SizeForShape(w, h)); returns false when the shape was clamped.
  static bool SetShape(int w, int h);
  // Back to the headless default (tests use it to undo a SetSize).
  static void ResetSize();
  // Bumped at every change of the size, so consumers can cache layouts.
  static unsigned version();
};

}  // namespace engine
