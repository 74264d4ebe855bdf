#include "engine/tween/TweenValue.h"

namespace engine {

Quaternion TweenValue<Quaternion>::Lerp(const Quaternion& a, const Quaternion& bIn, float e) {
  Quaternion b = bIn;
  float d = Quaternion::Dot(a, b);
  // Take the shorter arc. Half a turn (d close to 0) keeps the end as written, so that a turn
  // to yaw 180 and a turn to yaw -180 go opposite ways whatever the rounding of the euler input.
  if (d < -1e-4f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e, a.w + (b.w - a.w) * e};
    return r.Normalized();
  }
  float th = std::acos(d > 1.0f ? 1.0f : d);
  float s = std::sin(th);
  float wa = std::sin((1 - e) * th) / s, wb = std::sin(e * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion TweenValue<Quaternion>::LoopStart(const Quaternion& start, const Quaternion& end, int k) {
  if (k == 0) return start;
  // The turn from start to end, as an angle about an axis (the shorter way round).
  Quaternion d = end * Quaternion::Inverse(start);
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  Vector3 axis{d.x, d.y, d.z};
  float s = axis.Length();
  if (s < 1e-7f) return start;
  float angle = 2.0f * std::atan2(s, d.w) * Mathf::Rad2Deg;
  return (Quaternion::AngleAxis(angle * static_cast<float>(k), axis / s) * start).Normalized();
}

}  // namespace engine
