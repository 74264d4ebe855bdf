/*
 * Draws a chain of random offsets once, when the tween starts, then on each update places the
 * transform at a point interpolated along that chain. Startup fills start_ and points_, and
 * ApplyAt only reads them, so Startup has to run first and later loops reuse the same offsets.
 * ApplyAt adds to start_, not to the current position, so offsets do not pile up.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Keeps only points inside the unit ball, because normalizing every point of the cube would favour
// its corners.
Vector3 RandomDirection() {
  for (int i = 0; i < 16; ++i) {
    Vector3 v{Random::Range(-1, 1), Random::Range(-1, 1), Random::Range(-1, 1)};
    float l = v.Length();
    if (l > 0.1f && l <= 1.0f) return v / l;
  }
  return Vector3::Right();
}

// Any unit vector perpendicular to `d`.
Vector3 Perpendicular(const Vector3& d) {
  // For d = (0, 1, 0) the cross product with Up would be zero, so Right is used.
  Vector3 p = Vector3::Cross(d, std::fabs(d.y) < 0.9f ? Vector3::Up() : Vector3::Right());
  return p.Normalized();
}

}  // namespace

ShakeTween::ShakeTween(Transform* target, float strength, int vibrato, float randomness, bool snapping, bool fadeOut)
    : target_(target),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      snapping_(snapping),
      fadeOut_(fadeOut) {
  ease = Ease::Linear;
  label = "Shake";
}

void ShakeTween::Startup() {
  start_ = target_->position();
  // At least two segments leave one point between the zero ends; vibrato 10 over 0.5 s gives n = 5
  // and six points.
  int n = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato_) * duration)));
  points_.assign(static_cast<size_t>(n) + 1, Vector3{});
  Vector3 dir = RandomDirection();
  for (int i = 1; i < n; ++i) {
    if (i > 1) {
      // Roughly back from the previous offset, turned about a random perpendicular axis.
      float angle = Random::Range(-randomness_, randomness_);
      Quaternion spin = Quaternion::AngleAxis(Random::Range(0, 360), dir);
      Vector3 axis = spin * Perpendicular(dir);
      dir = (Quaternion::AngleAxis(angle, axis) * -dir).Normalized();
    }
    float length = strength_ * (fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f);
    Vector3 p = dir * length;
    if (snapping_) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    points_[static_cast<size_t>(i)] = p;
  }
}

void ShakeTween::ApplyAt(int loop, double t) {
  int k = 0;
  float e = 0;
  Shape(loop, t, k, e);
  if (e <= 0.0f || e >= 1.0f) {
    target_->set_position(start_);
    return;
  }
  const int n = static_cast<int>(points_.size()) - 1;
  // With n = 5 and e = 0.5, u is 2.5: halfway from point 2 to point 3. The min keeps i + 1 in
  // range if u rounds up to n.
  float u = e * static_cast<float>(n);
  int i = std::min(static_cast<int>(u), n - 1);
  Vector3 offset = Vector3::LerpUnclamped(points_[static_cast<size_t>(i)], points_[static_cast<size_t>(i) + 1],
                                          u - static_cast<float>(i));
  target_->set_position(start_ + offset);
}

}  // namespace engine
