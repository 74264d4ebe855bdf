#pragma once
// Letterbox: where the game's screen (Screen::width() x Screen::height() pixels) lands in a
// drawing target of another size, and the way back for pointer positions.
//
// The screen keeps its aspect: it is scaled to the largest size that fits the target and
// centred; the rest of the target shows bars. All coordinates are pixels with the origin at
// the bottom-left, y up. A size below 1 is taken as 1, so the mapping is always defined.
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

// The size the game's screen takes in a window framebuffer of `width` x `height`: the full
// framebuffer while it is no wider than `maxAspect` (width / height), otherwise the full height
// and the width of that aspect (the view is letterboxed with bars left and right).
void PortraitScreenSize(int width, int height, float maxAspect, int& screenWidth, int& screenHeight);

}  // namespace engine::app
