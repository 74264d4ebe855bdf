#include "engine/tween/TweenValue.h"

#include "engine/math/Mathf.h"

namespace engine {

void TweenValue<Quaternion>::Segment::Set(const Quaternion& from, const Quaternion& to) {
  a = from;
  b = to;
  float d = Quaternion::Dot(a, b);
  // Take the shorter arc. Half a turn (d close to 0) keeps the end as written, so that a turn
  // to yaw 180 and a turn to yaw -180 go opposite ways whatever the rounding of the euler input.
  if (d < -1e-4f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  nearlySame = d > 0.9995f;
  arc = nearlySame ? 0.0f : Mathf::Acos(d > 1.0f ? 1.0f : d);
  invSin = nearlySame ? 0.0f : 1.0f / Mathf::Sin(arc);
}

Quaternion TweenValue<Quaternion>::Segment::At(float e) const {
  if (nearlySame) {
    Quaternion r{a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e, a.w + (b.w - a.w) * e};
    return r.Normalized();
  }
  float wa = Mathf::Sin((1 - e) * arc) * invSin, wb = Mathf::Sin(e * arc) * invSin;
  // Unit length already, up to rounding (rotation setters normalize what they store).
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion TweenValue<Quaternion>::Lerp(const Quaternion& a, const Quaternion& b, float e) {
  Segment s;
  s.Set(a, b);
  return s.At(e);
}

Quaternion TweenValue<Quaternion>::LoopStart(const Quaternion& start, const Quaternion& end, int k) {
  if (k == 0) return start;
  // The turn from start to end, as an angle about an axis (the shorter way round).
  Quaternion d = end * Quaternion::Inverse(start);
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  Vector3 axis{d.x, d.y, d.z};
  float s = axis.Length();
  if (s < 1e-7f) return start;
  float angle = 2.0f * Mathf::Atan2(s, d.w) * Mathf::Rad2Deg;
  return (Quaternion::AngleAxis(angle * static_cast<float>(k), axis / s) * start).Normalized();
}

}  // namespace engine
