/*
 * Does rectangle arithmetic, camera projection and box tests as free functions that keep no state.
 * The main path starts in ProjectedRect, which turns world points into pixels and boxes them with
 * BoundingRect; such a box can then go to UncoveredFraction, which clips with Intersection and
 * drops empty pieces with Area. A rectangle without size is a valid value here, while a missing
 * one is nullopt.
 */
#include "bots/looks/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace bots::looks {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Each side is clamped before multiplying, as sides of -2 and -3 would otherwise give an area of
// 6.
float Area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

Rect Intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool Overlaps(const Rect& a, const Rect& b, float margin) {
  float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > margin && h > margin;
}

std::optional<Rect> BoundingRect(const std::vector<Vector2>& points) {
  if (points.empty()) return std::nullopt;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  return Rect(x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0);
}

float UncoveredFraction(const Rect& box, const Rect& screen, const std::vector<Rect>& covers) {
  float total = Area(box);
  // A flat box leaves nothing to divide by, so its x, y corner alone decides, even for a long
  // line.
  if (total <= 0) {
    Vector2 p{box.x, box.y};
    if (!screen.Contains(p)) return 0;
    for (const Rect& c : covers)
      if (c.Contains(p)) return 0;
    return 1;
  }
  Rect visible = Intersection(box, screen);
  if (Area(visible) <= 0) return 0;
  // Exact area of the visible part minus the covers' union: cut the part along every cover
  // edge that crosses it and sum the cells no cover holds.
  std::vector<Rect> clipped;
  std::vector<float> xs{visible.xMin(), visible.xMax()}, ys{visible.yMin(), visible.yMax()};
  for (const Rect& c : covers) {
    Rect k = Intersection(c, visible);
    if (Area(k) <= 0) continue;
    clipped.push_back(k);
    xs.insert(xs.end(), {k.xMin(), k.xMax()});
    ys.insert(ys.end(), {k.yMin(), k.yMax()});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  double free = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      // No cover edge runs through a cell, so its midpoint speaks for all of it, and overlapping
      // covers are not subtracted twice. For a 10 by 10 box on screen with a cover over x 0 to 4,
      // cells of 40 and 60 leave 0.6.
      Vector2 mid{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f};
      bool covered = std::any_of(clipped.begin(), clipped.end(), [&](const Rect& c) { return c.Contains(mid); });
      if (!covered) free += static_cast<double>(xs[i + 1] - xs[i]) * static_cast<double>(ys[j + 1] - ys[j]);
    }
  // Divided by the whole box, not its visible part: a box half off screen scores at most 0.5.
  return static_cast<float>(std::min(1.0, free / total));
}

std::optional<Rect> ProjectedRect(const engine::Camera& camera, const std::vector<Vector3>& world) {
  std::vector<Vector2> points;
  for (const Vector3& w : world) {
    Vector3 s = camera.WorldToScreenPoint(w);
    if (s.z > 0 && std::isfinite(s.x) && std::isfinite(s.y)) points.push_back({s.x, s.y});
  }
  return BoundingRect(points);
}

bool ReadsLeftToRight(const engine::Camera& camera, const Vector3& point, const Vector3& right) {
  Vector3 a = camera.WorldToScreenPoint(point);
  Vector3 b = camera.WorldToScreenPoint(point + right.Normalized() * 0.05f);
  if (a.z <= 0 || b.z <= 0) return false;
  return b.x > a.x;
}

bool SegmentHitsBox(const Vector3& a, const Vector3& b, const engine::Bounds& box) {
  // Slab test on the segment a + t (b - a), t in [0, 1].
  Vector3 lo = box.min(), hi = box.max(), d = b - a;
  // t0 to t1 is the stretch inside every slab so far; starting at 0 to 1 keeps to the segment
  // rather than its line. From x 0 to 10, a box over 4 to 6 leaves 0.4 to 0.6.
  float t0 = 0, t1 = 1;
  const float o[3] = {a.x, a.y, a.z}, v[3] = {d.x, d.y, d.z}, l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // Parallel to this slab: dividing would blow up, and the start point alone tells whether the
    // segment lies within it.
    if (std::fabs(v[i]) < 1e-9f) {
      if (o[i] < l[i] || o[i] > h[i]) return false;
      continue;
    }
    float ta = (l[i] - o[i]) / v[i], tb = (h[i] - o[i]) / v[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

bool PointInBox(const Vector3& p, const engine::Bounds& box) { return box.Contains(p); }

}  // namespace bots::looks
