#pragma once
// Letterbox: where the game's screen (Screen::width() x Screen::height() pixels) lands in a
// drawing target of another size, and the way back for pointer positions.
//
// The screen keeps its aspect: it is scaled to the largest size that fits the target and
// centred; the rest of the target shows bars. The front ends give the screen the target's own
// shape whenever that shape is one the game lays out for (9:21 to 3:4, see Screen.h), so the
// view fills the target and bars appear only for targets outside that range: a view that
// misses the target by at most one pixel on each axis (rounding) takes the whole target. All
// coordinates are pixels with the origin at the bottom-left, y up. A size below 1 is taken as
// 1, so the mapping is always defined.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::app {

struct Letterbox {
  Rect view{0, 0, 1, 1};  // the screen's area in the target, in target pixels
  float scale = 1.0f;     // target pixels per screen pixel

  static Letterbox Fit(int screenWidth, int screenHeight, int targetWidth, int targetHeight);

  // Target pixel -> screen pixel (points over the bars map outside [0, size]; callers clamp).
  Vector2 TargetToScreen(Vector2 target) const;
  Vector2 ScreenToTarget(Vector2 screen) const;
  // A rectangle in screen pixels as target pixels.
  Rect ScreenToTarget(const Rect& screen) const;
};

// A pointer position in window coordinates (origin top-left, y down, in the window's own
// units, which may differ from framebuffer pixels on high-density displays) as a screen pixel
// of the game (origin bottom-left), through the letterbox, clamped to the screen.
Vector2 WindowToScreen(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                       int framebufferHeight, int screenWidth, int screenHeight);

// The size the game's screen takes in a window framebuffer of `width` x `height`: the whole
// framebuffer while its aspect lies in 9:21..3:4 (Screen.h). Outside it the screen takes the
// nearest allowed aspect at the largest size that fits, and is centred (Letterbox::Fit): a
// wider framebuffer keeps its height and gets bars left and right, a narrower one keeps its
// width and gets bars above and below. Returns false when the aspect was clamped.
bool WindowScreenSize(int width, int height, int& screenWidth, int& screenHeight);

}  // namespace engine::app
