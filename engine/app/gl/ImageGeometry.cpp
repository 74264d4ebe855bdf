/*
 * Turns a rectangle and its fill settings into a plain triangle list, with positions and texture
 * coordinates appended in step. Full and straight fills become one quad, while a radial fill
 * becomes a fan around the centre. Texture coordinates are always computed against the full
 * rectangle, so a partial fill crops the image instead of squeezing it.
 */
#include "engine/app/gl/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace engine::app::gl {
namespace {

// Divides by the rectangle's size, so ImageTriangles must reject empty rectangles first.
Vector2 UvOf(const Rect& rect, const Rect& uv, Vector2 p) {
  float tx = (p.x - rect.x) / rect.width, ty = (p.y - rect.y) / rect.height;
  return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

void Quad(const Rect& part, const Rect& rect, const Rect& uv, std::vector<Vector2>& pos, std::vector<Vector2>& uvs) {
  if (part.width <= 0 || part.height <= 0) return;
  Vector2 bl{part.x, part.y}, tl{part.x, part.yMax()}, tr{part.xMax(), part.yMax()}, br{part.xMax(), part.y};
  for (Vector2 p : {bl, tl, tr, bl, tr, br}) {
    pos.push_back(p);
    uvs.push_back(UvOf(rect, uv, p));
  }
}

// Where the ray from the centre at `angle` (radians, 0 = right, anticlockwise) leaves the
// rectangle.
Vector2 Boundary(const Rect& r, float angle) {
  Vector2 c = r.center();
  float dx = Mathf::Cos(angle), dy = Mathf::Sin(angle);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // A ray parallel to an axis never meets that pair of edges; infinity lets the other pair win the
  // minimum.
  float tx = std::fabs(dx) > 1e-7f ? hx / std::fabs(dx) : INFINITY;
  float ty = std::fabs(dy) > 1e-7f ? hy / std::fabs(dy) : INFINITY;
  // The nearer crossing is the exit point. For a 4 x 2 rectangle at 45 degrees, tx is about 2.83
  // and ty about 1.41, so the ray leaves through the top.
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void ImageTriangles(const Rect& rect, const Rect& uv, const ImageFill& fill, std::vector<Vector2>& pos,
                    std::vector<Vector2>& uvs) {
  // Written as a negated comparison so that a NaN size is rejected too.
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  float amount = std::isfinite(fill.amount) ? Mathf::Clamp01(fill.amount) : 1.0f;
  if (fill.type != ImageType::Filled || amount >= 1.0f) {
    Quad(rect, rect, uv, pos, uvs);
    return;
  }
  if (amount <= 0.0f) return;
  switch (fill.method) {
    case FillMethod::Horizontal: {
      float w = rect.width * amount;
      // The remainder of a negative number can be negative in C++, so 2 is added before the second
      // one: origin -1 gives 1, the right side.
      bool fromRight = ((fill.origin % 2) + 2) % 2 == 1;
      Quad(Rect(fromRight ? rect.xMax() - w : rect.x, rect.y, w, rect.height), rect, uv, pos, uvs);
      return;
    }
    case FillMethod::Vertical: {
      float h = rect.height * amount;
      bool fromTop = ((fill.origin % 2) + 2) % 2 == 1;
      Quad(Rect(rect.x, fromTop ? rect.yMax() - h : rect.y, rect.width, h), rect, uv, pos, uvs);
      return;
    }
    case FillMethod::Radial360: {
      const float pi = Mathf::PI;
      int origin = ((fill.origin % 4) + 4) % 4;
      // Bottom, right, top, left as angles (anticlockwise from the right).
      const float starts[4] = {-pi * 0.5f, 0.0f, pi * 0.5f, pi};
      float start = starts[origin];
      float sweep = amount * 2.0f * pi * (fill.clockwise ? -1.0f : 1.0f);
      // Corner angles inside the sweep split it so every piece lies along one edge.
      Vector2 c = rect.center();
      // Cuts are distances along the sweep, not absolute angles, so sorting works for both
      // directions. For a square with origin 0, clockwise and amount 0.25, the bottom-left corner
      // lies 45 degrees into a 90 degree sweep, giving cuts at 0, 45 and 90 degrees and two
      // triangles.
      std::vector<float> cuts{0.0f};
      const Vector2 corners[4] = {
          {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}, {rect.x, rect.y}, {rect.xMax(), rect.y}};
      for (Vector2 k : corners) {
        float a = Mathf::Atan2(k.y - c.y, k.x - c.x);
        // Offset of the corner along the sweep direction, in [0, 2 pi).
        float d = fill.clockwise ? start - a : a - start;
        d = std::fmod(d, 2.0f * pi);
        if (d < 0) d += 2.0f * pi;
        if (d > 0 && d < std::fabs(sweep)) cuts.push_back(d);
      }
      cuts.push_back(std::fabs(sweep));
      std::sort(cuts.begin(), cuts.end());
      float dir = fill.clockwise ? -1.0f : 1.0f;
      for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Skips slivers, such as when a corner all but coincides with an end of the sweep.
        if (cuts[i + 1] - cuts[i] <= 1e-7f) continue;
        Vector2 a = Boundary(rect, start + dir * cuts[i]);
        Vector2 b = Boundary(rect, start + dir * cuts[i + 1]);
        for (Vector2 p : {c, a, b}) {
          pos.push_back(p);
          uvs.push_back(UvOf(rect, uv, p));
        }
      }
      return;
    }
  }
}

// The absolute value makes winding irrelevant, and overlapping triangles are counted once each.
// Leftover entries that don't form a triangle are ignored.
float TrianglesArea(const std::vector<Vector2>& p) {
  float area = 0;
  for (size_t i = 0; i + 2 < p.size(); i += 3) {
    Vector2 a = p[i], b = p[i + 1], c = p[i + 2];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace engine::app::gl
