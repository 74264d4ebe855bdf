#pragma once
// ImageGeometry: the triangles an Image covers in its rectangle (local units), with texture
// coordinates mapped from the rectangle onto `uv` (the sprite's part of its texture).
//
// - Simple, or Filled with fillAmount 1: the whole rectangle (two triangles).
// - Filled Horizontal: the left part (origin 0) or the right part (origin 1) of fillAmount of
//   the width; Vertical: the bottom (0) or top (1) part. Fill 0 gives no triangle.
// - Filled Radial360: the sector of fillAmount x 360 degrees around the centre, starting
//   straight down (origin 0), right (1), up (2) or left (3), turning clockwise (as seen with
//   y up) when `clockwise`, else anticlockwise; clipped exactly to the rectangle.
// Origins outside their range are taken modulo the count. A rectangle of no area gives
// nothing; a non-finite fill counts as 1.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
enum class ImageType;
enum class FillMethod;
}  // namespace engine

namespace engine::app::gl {

struct ImageFill {
  ImageType type;
  FillMethod method;
  int origin = 0;
  bool clockwise = true;
  float amount = 1.0f;
};

// Appends triangles (three entries each) to `positions` and `uvs`.
void ImageTriangles(const Rect& rect, const Rect& uv, const ImageFill& fill, std::vector<Vector2>& positions,
                    std::vector<Vector2>& uvs);

// Area of the triangles (for tests and sanity checks).
float TrianglesArea(const std::vector<Vector2>& positions);

}  // namespace engine::app::gl
