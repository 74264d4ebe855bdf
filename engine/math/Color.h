/*
 * Colour values that can be compared, blended and scaled. Nothing clamps the channels on
 * construction or in operator*, so a result may leave the nominal range; Lerp limits its blend
 * factor and then hands over to LerpUnclamped, which does the arithmetic for both.
 */
#pragma once
// RGBA colour with float channels in [0, 1].
#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Mathf::Clamp01(t);
    return LerpUnclamped(x, y, t);
  }
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color& o) const { return !(*this == o); }
  // Alpha is scaled too: White() * 0.5f gives (0.5, 0.5, 0.5, 0.5). Apply WithAlpha afterwards
  // when the opacity must stay as it was.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

}  // namespace engine
