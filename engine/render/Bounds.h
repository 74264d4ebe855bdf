/*
 * Keeps a box as centre and half size and derives the corners on demand. Growing goes through the
 * corners: read both, widen them, then rebuild centre and extents.
 */
#pragma once
// Axis-aligned bounding box: centre and extents (half the size).
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // Grows the box to hold `p`.
  void Encapsulate(const Vector3& p) {
    // Both corners are read before SetMinMax overwrites the fields they derive from. A box from 0
    // to 2 given 5 becomes centre 2.5, extent 2.5.
    Vector3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  bool Contains(const Vector3& p) const {
    // Points on a face count as inside.
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace engine
