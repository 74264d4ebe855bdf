/*
 * Gives the renderer the offsets and colour of the outline's copies: alphas of 0.5 for the effect,
 * 0.5 for the graphic and 0.8 for the groups give 0.2, or 0.4 without useGraphicAlpha.
 */
#include "engine/ui/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::array<Vector2, 4> Outline::Offsets() const {
  const Vector2 d = effectDistance;
  return {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}};
}

Color Outline::CopyColor(float graphicAlpha, float groupAlpha) const {
  float a = effectColor.a * groupAlpha;
  if (useGraphicAlpha) a *= graphicAlpha;
  return effectColor.WithAlpha(a);
}

Outline* Outline::Of(const Graphic& graphic) {
  Outline* o = graphic.GetComponent<Outline>();
  return o && o->enabled() ? o : nullptr;
}

}  // namespace engine
