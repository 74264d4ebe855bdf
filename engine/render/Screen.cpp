/*
 * Holds one process-wide surface size and a counter of its changes, and converts a shape w:h to a
 * size at the reference height. SetShape and ResetSize both end in SetSize, so a refused or
 * unchanged size never bumps the version.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  unsigned version = 0;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
unsigned Screen::version() { return S().version; }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning(Str("Screen.SetSize: refused size ", width, " x ", height, " (must be at least 1 x 1)"));
    return;
  }
  if (width == S().width && height == S().height) return;
  S().width = width;
  S().height = height;
  ++S().version;
}

void Screen::SizeForShape(int w, int h, int& width, int& height, bool* clamped) {
  // Integer arithmetic, so a shape and its multiples (9:16, 756:1344) give the same width.
  long long sw = w < 1 ? 1 : w, sh = h < 1 ? 1 : h;
  bool outside = false;
  // Cross-multiplying avoids fractions: 1:3 gives 1 * 21 < 3 * 9, so it becomes 9:21, which is
  // 1152 pixels wide.
  if (sw * kNarrowestH < sh * kNarrowestW) {  // narrower than 9:21
    sw = kNarrowestW;
    sh = kNarrowestH;
    outside = true;
  } else if (sw * kWidestH > sh * kWidestW) {  // wider than 3:4
    sw = kWidestW;
    sh = kWidestH;
    outside = true;
  }
  height = kDefaultHeight;
  // Adding half the divisor rounds the division: 9:20 gives (48384 + 20) / 40 = 1210, where the
  // exact width is 1209.6.
  width = static_cast<int>((kDefaultHeight * sw * 2 + sh) / (2 * sh));  // rounded to nearest
  if (clamped) *clamped = outside;
}

bool Screen::SetShape(int w, int h) {
  int width = 0, height = 0;
  bool clamped = false;
  SizeForShape(w, h, width, height, &clamped);
  SetSize(width, height);
  return !clamped;
}

void Screen::ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace engine
