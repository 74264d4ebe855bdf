#pragma once
// How each tweenable value type interpolates (float, int, Vector2, Vector3, Color, Quaternion).
//
// - Lerp(a, b, e): the value at eased progress e (may lie outside [0, 1] for overshooting eases).
// - Segment: a prepared Lerp between two fixed ends (Set once, At(e) on every update), so that
//   what depends only on the ends (the arc of a rotation) is worked out once per loop.
// - LoopStart(start, end, k): where loop k of an Incremental tween starts (loop 0: start).
// - Add(base, delta): the end of a relative tween.
// Quaternions interpolate along the shortest arc (slerp); a change of exactly half a turn keeps
// the direction the end value was written with (the result is unit length up to rounding,
// not renormalized). Their loop offsets and relative ends compose
// rotations (end = start x delta). Integers round to the nearest value.
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
struct TweenValue;

template <class T>
struct LinearSegment {
  T a{}, b{};
  void Set(const T& from, const T& to) {
    a = from;
    b = to;
  }
  T At(float e) const { return a + (b - a) * e; }
};

template <class T>
struct LinearTweenValue {
  using Segment = LinearSegment<T>;
  static T Lerp(const T& a, const T& b, float e) { return a + (b - a) * e; }
  static T LoopStart(const T& start, const T& end, int k) {
    return k == 0 ? start : start + (end - start) * static_cast<float>(k);
  }
  static T Add(const T& base, const T& delta) { return base + delta; }
};

template <>
struct TweenValue<float> : LinearTweenValue<float> {
  static bool Finite(float v) { return std::isfinite(v); }
};
template <>
struct TweenValue<Vector2> : LinearTweenValue<Vector2> {
  static bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};
template <>
struct TweenValue<Vector3> : LinearTweenValue<Vector3> {
  static bool Finite(const Vector3& v) { return v.IsFinite(); }
};

template <>
struct TweenValue<int> {
  struct Segment {
    int a = 0, b = 0;
    void Set(int from, int to) {
      a = from;
      b = to;
    }
    int At(float e) const { return Lerp(a, b, e); }
  };
  static int Lerp(int a, int b, float e) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
  }
  static int LoopStart(int start, int end, int k) { return start + (end - start) * k; }
  static int Add(int base, int delta) { return base + delta; }
  static bool Finite(int) { return true; }
};

template <>
struct TweenValue<Color> {
  struct Segment {
    Color a, b;
    void Set(const Color& from, const Color& to) {
      a = from;
      b = to;
    }
    Color At(float e) const { return Color::LerpUnclamped(a, b, e); }
  };
  static Color Lerp(const Color& a, const Color& b, float e) { return Color::LerpUnclamped(a, b, e); }
  static Color LoopStart(const Color& start, const Color& end, int k) {
    if (k == 0) return start;
    float f = static_cast<float>(k);
    return {start.r + (end.r - start.r) * f, start.g + (end.g - start.g) * f, start.b + (end.b - start.b) * f,
            start.a + (end.a - start.a) * f};
  }
  static Color Add(const Color& base, const Color& d) {
    return {base.r + d.r, base.g + d.g, base.b + d.b, base.a + d.a};
  }
  static bool Finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
  }
};

template <>
struct TweenValue<Quaternion> {
  struct Segment {
    Quaternion a, b;  // b on a's side of the sphere
    float arc = 0;    // angle between them on the 4D sphere (radians)
    float invSin = 0;
    bool nearlySame = true;  // blend linearly (then normalize) when the arc is tiny
    void Set(const Quaternion& from, const Quaternion& to);
    Quaternion At(float e) const;
  };
  static Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float e);
  // Rotation from start by k times the turn from start to end.
  static Quaternion LoopStart(const Quaternion& start, const Quaternion& end, int k);
  static Quaternion Add(const Quaternion& base, const Quaternion& delta) { return (base * delta).Normalized(); }
  static bool Finite(const Quaternion& q) { return q.IsFinite(); }
};

}  // namespace engine
