/*
 * Measures black borders by stepping inward from each edge until a line holds a pixel that is not
 * black.
 */
#include "bots/looks/BarsCheck.h"

#include <cstddef>

namespace bots::looks {

namespace {
constexpr int kBlack = 2;  // a channel at most this is black

bool Black(const std::vector<uint8_t>& px, int width, int x, int y) {
  // Four bytes per pixel: with width 4, x 1 and y 2 the index is (2 * 4 + 1) * 4 = 36. Alpha is
  // not tested.
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return px[i] <= kBlack && px[i + 1] <= kBlack && px[i + 2] <= kBlack;
}
}  // namespace

Bars FindBars(const std::vector<uint8_t>& rgba, int width, int height) {
  Bars b;
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return b;
  auto column = [&](int x) {
    for (int y = 0; y < height; ++y)
      if (!Black(rgba, width, x, y)) return false;
    return true;
  };
  auto row = [&](int y) {
    for (int x = 0; x < width; ++x)
      if (!Black(rgba, width, x, y)) return false;
    return true;
  };
  while (b.left < width && column(b.left)) ++b.left;
  // Past this return some pixel is known not to be black, so the three loops below stop inside the
  // picture without bounds checks.
  if (b.left == width) return b;  // an all-black frame has no edges to speak of
  while (column(width - 1 - b.right)) ++b.right;
  while (row(b.bottom)) ++b.bottom;
  while (row(height - 1 - b.top)) ++b.top;
  return b;
}

}  // namespace bots::looks
