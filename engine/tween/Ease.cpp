/*
 * Turns linear progress into eased progress with one formula per curve. EaseValue settles the ends
 * and NaN itself and passes only values strictly between 0 and 1 to Curve, which picks the
 * formula. Many in-out curves are built by squeezing the in and out shapes into half the range
 * each.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;  // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
// The elastic formulas multiply t by 10 before applying this, so one swing takes 0.3 of the
// progress.
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticPeriodInOut = 2.0f * Mathf::PI / 4.5f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Polynomial curves of degree n: in, out, in-out.
float PolyIn(float t, int n) { return Pow(t, n); }
float PolyOut(float t, int n) { return 1 - Pow(1 - t, n); }
// Both halves meet at 0.5. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float PolyInOut(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

// Four parabolas of equal steepness, each shifted to its own low point. The first climbs from 0 to
// 1 at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1, so
// neighbouring pieces join without a jump.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Curve(Ease e, float t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - Mathf::Cos(t * Mathf::PI / 2);
    case Ease::OutSine:
      return Mathf::Sin(t * Mathf::PI / 2);
    case Ease::InOutSine:
      return -(Mathf::Cos(Mathf::PI * t) - 1) / 2;
    case Ease::InQuad:
      return PolyIn(t, 2);
    case Ease::OutQuad:
      return PolyOut(t, 2);
    case Ease::InOutQuad:
      return PolyInOut(t, 2);
    case Ease::InCubic:
      return PolyIn(t, 3);
    case Ease::OutCubic:
      return PolyOut(t, 3);
    case Ease::InOutCubic:
      return PolyInOut(t, 3);
    case Ease::InQuart:
      return PolyIn(t, 4);
    case Ease::OutQuart:
      return PolyOut(t, 4);
    case Ease::InOutQuart:
      return PolyInOut(t, 4);
    case Ease::InQuint:
      return PolyIn(t, 5);
    case Ease::OutQuint:
      return PolyOut(t, 5);
    case Ease::InOutQuint:
      return PolyInOut(t, 5);
    // The exponential curves are shifted so they meet 0 and 1 exactly at the ends.
    case Ease::InExpo:
      // At t = 0 the plain power would be 1/1024; subtracting it shrinks the range, and the
      // division stretches it back to 1.
      return (Mathf::Exp2(10 * t - 10) - Mathf::Exp2(-10.0f)) / (1 - Mathf::Exp2(-10.0f));
    case Ease::OutExpo:
      return (1 - Mathf::Exp2(-10 * t)) / (1 - Mathf::Exp2(-10.0f));
    case Ease::InOutExpo:
      // Each half runs a whole curve on doubled progress: t = 0.75 is 0.5 plus half of
      // OutExpo(0.5), about 0.985.
      return t < 0.5f ? Curve(Ease::InExpo, 2 * t) / 2 : 0.5f + Curve(Ease::OutExpo, 2 * t - 1) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
      // The negative square term wins early on and pulls the value below 0: t = 0.5 gives about
      // -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      // The phase offset puts the sine at -1 when t = 1, so the curve arrives at 1 on a peak.
      return -Mathf::Exp2(10 * t - 10) * Mathf::Sin((t * 10 - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return Mathf::Exp2(-10 * t) * Mathf::Sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(Mathf::Exp2(20 * t - 10) * Mathf::Sin((20 * t - 11.125f) * kElasticPeriodInOut)) / 2
                      : (Mathf::Exp2(-20 * t + 10) * Mathf::Sin((20 * t - 11.125f) * kElasticPeriodInOut)) / 2 + 1;
    case Ease::InBounce:
      return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumeration, which behaves as Linear.
  return t;
}

// Indexed by the enum's integer value, so the order must follow Ease. A forgotten name would shift
// those after it and leave a null at the end.
const char* const kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) {
  // Written as a negation because NaN fails every ordering test; `t <= 0` would let it through.
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return Curve(ease, t);
}

const char* EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "";
}

}  // namespace engine
