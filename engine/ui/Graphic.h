#pragma once
// Graphic: base of what a canvas draws (Image, RawImage, Text). Its object needs a
// RectTransform: the graphic fills that rectangle.
//
// - color (alpha included) tints it; the drawn alpha is color.a times the alphas of the
//   CanvasGroups above it (EffectiveAlpha).
// - Drawn (IsDrawn): the component is enabled, its object active, and it lies under a root
//   Canvas whose tree is shown (see Canvas.h).
// - raycastTarget: whether it takes the pointer. Hits test the rectangle only, whatever the
//   alpha, sprite or fill. A drawn raycast target still lets the pointer through when a
//   CanvasGroup above it has blocksRaycasts off, or when the nearest enabled Selectable on its
//   object or above it is not interactable (so a non-interactable button neither clicks nor
//   hides what lies under it).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }

  RectTransform* rectTransform() const;
  // The nearest canvas on this object or above it (nullptr outside any canvas).
  Canvas* canvas() const;
  bool IsDrawn() const;
  float EffectiveAlpha() const;
  // Whether the pointer can hit this graphic now (drawn, raycastTarget, not let through).
  bool IsRaycastable() const;
  // Whether a point in the graphic's local space lies on it, given its rect (the whole rect
  // by default).
  virtual bool ContainsLocalPoint(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

 protected:
  void OnCreate() override;
};

}  // namespace engine
