#pragma once
// Easing curves: map the linear progress t of a tween (0 at its start, 1 at its end) to the
// eased progress that is applied to the value.
//
// - Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween starts at its
//   start value and ends exactly on its end value whatever the curve.
// - Between, Back and Elastic overshoot (values below 0 or above 1); the others stay in [0, 1].
// - "Out" curves are the mirror of the "In" ones: Out(t) = 1 - In(1 - t); "InOut" plays the In
//   curve over the first half and the Out curve over the second, passing 0.5 at t = 0.5.
// - The default ease of every tween is OutQuad; sequences default to Linear (their ease warps
//   the sequence's own clock).
#include <string>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress of `t` (clamped to [0, 1]) along `ease`.
float EaseValue(Ease ease, float t);
// The content name of an ease ("InOutSine"); "" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine
