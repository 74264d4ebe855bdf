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

void Screen::ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace engine
