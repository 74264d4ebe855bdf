#pragma once
// BarsCheck: whether a drawn frame fills its picture. A bar is a run of whole columns (at the
// left or right edge) or whole rows (at the top or bottom) whose every pixel is black: what a
// letterbox leaves. A dark scene is not a bar unless a whole edge line is pure black.
#include <cstdint>
#include <vector>

namespace bots::looks {

struct Bars {
  int left = 0, right = 0, top = 0, bottom = 0;  // pixels
  bool any() const { return left || right || top || bottom; }
};

// `rgba`: width x height RGBA8 pixels, rows from the bottom up.
Bars FindBars(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace bots::looks
