/*
 * Fits the game's screen into a drawing target and converts points between the two. Fit computes
 * one scale and a centred view, the conversions apply that pair in either direction, and
 * WindowToScreen chains a window position through framebuffer pixels and a fresh Fit.
 * WindowScreenSize separately picks the screen size for a framebuffer, in integers only.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine::app {

Letterbox Letterbox::Fit(int screenWidth, int screenHeight, int targetWidth, int targetHeight) {
  float sw = static_cast<float>(std::max(1, screenWidth)), sh = static_cast<float>(std::max(1, screenHeight));
  float tw = static_cast<float>(std::max(1, targetWidth)), th = static_cast<float>(std::max(1, targetHeight));
  Letterbox box;
  // The smaller ratio makes both axes fit: a 1080 x 1920 screen in a 1920 x 1080 target gets
  // 0.5625, so the view is 608 x 1080 at x 656.
  box.scale = std::min(tw / sw, th / sh);
  // Whole pixels for the view, so the bars are crisp and the view is exactly centred.
  float w = std::min(tw, std::round(sw * box.scale));
  float h = std::min(th, std::round(sh * box.scale));
  // A screen of the target's own shape fills it even when rounding left a pixel over.
  if (tw - w <= 1.0f && th - h <= 1.0f) {
    w = tw;
    h = th;
  }
  box.view = Rect(std::floor((tw - w) * 0.5f), std::floor((th - h) * 0.5f), w, h);
  return box;
}

Vector2 Letterbox::TargetToScreen(Vector2 target) const {
  return {(target.x - view.x) / scale, (target.y - view.y) / scale};
}

Vector2 Letterbox::ScreenToTarget(Vector2 screen) const {
  return {view.x + screen.x * scale, view.y + screen.y * scale};
}

Rect Letterbox::ScreenToTarget(const Rect& screen) const {
  Vector2 p = ScreenToTarget(Vector2{screen.x, screen.y});
  return Rect(p.x, p.y, screen.width * scale, screen.height * scale);
}

Vector2 WindowToScreen(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                       int framebufferHeight, int screenWidth, int screenHeight) {
  float ww = static_cast<float>(std::max(1, windowWidth)), wh = static_cast<float>(std::max(1, windowHeight));
  float fw = static_cast<float>(std::max(1, framebufferWidth)), fh = static_cast<float>(std::max(1, framebufferHeight));
  // NaN would pass through the clamps below unchanged, so a coordinate that is not finite becomes
  // 0 first.
  if (!std::isfinite(x)) x = 0;
  if (!std::isfinite(y)) y = 0;
  // Flips the axis: window y 0, the top edge, becomes fh.
  Vector2 fb{static_cast<float>(x) * fw / ww, fh - static_cast<float>(y) * fh / wh};
  Vector2 s = Letterbox::Fit(screenWidth, screenHeight, framebufferWidth, framebufferHeight).TargetToScreen(fb);
  s.x = std::clamp(s.x, 0.0f, static_cast<float>(std::max(1, screenWidth)));
  s.y = std::clamp(s.y, 0.0f, static_cast<float>(std::max(1, screenHeight)));
  return s;
}

bool WindowScreenSize(int width, int height, int& screenWidth, int& screenHeight) {
  long long w = std::max(1, width), h = std::max(1, height);
  screenWidth = static_cast<int>(w);
  screenHeight = static_cast<int>(h);
  // Cross-multiplying in long long compares the aspects exactly, without division. Doubling and
  // adding the divisor before dividing rounds to the nearest pixel: 1001 x 1001 wants a width of
  // 750.75 and gets 751.
  if (w * Screen::kWidestH > h * Screen::kWidestW) {  // wider than 3:4: full height
    screenWidth =
        static_cast<int>(std::max(1LL, (h * Screen::kWidestW * 2 + Screen::kWidestH) / (2 * Screen::kWidestH)));
    return false;
  }
  if (w * Screen::kNarrowestH < h * Screen::kNarrowestW) {  // narrower than 9:21: full width
    screenHeight = static_cast<int>(
        std::max(1LL, (w * Screen::kNarrowestH * 2 + Screen::kNarrowestW) / (2 * Screen::kNarrowestW)));
    return false;
  }
  return true;
}

}  // namespace engine::app
