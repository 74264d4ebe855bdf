#pragma once
// The plane geometry of the look checks: screen rectangles (pixels, origin bottom-left), how
// much of one is left uncovered by others, boxes of projected points, and segment/box tests in
// an object's local space. Pure functions, no world needed.
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
}

namespace bots::looks {

float Area(const engine::Rect& r);
// The common part of two rectangles (zero size when they do not meet).
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b);
// Whether two rectangles share more than `margin` pixels in both directions.
bool Overlaps(const engine::Rect& a, const engine::Rect& b, float margin = 0);
// The smallest rectangle holding every point (nothing for no point).
std::optional<engine::Rect> BoundingRect(const std::vector<engine::Vector2>& points);
// The smallest rectangle holding both.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b);

// The fraction (0..1) of `box` that lies inside `screen` and under none of `covers`: the exact
// area of the box, clipped to the screen, minus the union of the covers. A box of no area
// counts as one point: 1 when that point is on screen and uncovered, else 0.
float UncoveredFraction(const engine::Rect& box, const engine::Rect& screen, const std::vector<engine::Rect>& covers);

// The screen rectangle of world points seen through `camera`: the box of the projections of
// those in front of it; nothing when none is in front.
std::optional<engine::Rect> ProjectedRect(const engine::Camera& camera, const std::vector<engine::Vector3>& world);

// Whether a direction `right` at `point` reads left to right through the camera: a step along
// it moves the projection towards screen +x (false when the point is behind the camera).
bool ReadsLeftToRight(const engine::Camera& camera, const engine::Vector3& point, const engine::Vector3& right);

// Whether the segment from `a` to `b` passes through the box (all in the same space), and
// whether a point lies inside it.
bool SegmentHitsBox(const engine::Vector3& a, const engine::Vector3& b, const engine::Bounds& box);
bool PointInBox(const engine::Vector3& p, const engine::Bounds& box);

}  // namespace bots::looks
