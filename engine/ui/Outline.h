#pragma once
// Outline: an outline effect for the graphic (Image, RawImage or Text) on the same object.
//
// The canvas renderer draws the graphic four more times just before it, offset by
// (+x, +y), (+x, -y), (-x, +y) and (-x, -y) of `effectDistance` in the graphic's local units
// (canvas pixels), in `effectColor`, so the copies show around the graphic's shape (a sprite's
// transparent pixels stay transparent: its texture is the copies' mask). The copies' alpha is
// effectColor.a times the alphas of the CanvasGroups above, and also times the graphic's own
// colour alpha when `useGraphicAlpha` is set (so fading the graphic fades its outline).
// A disabled Outline, or one on an object without a graphic, draws nothing; its values are
// kept. The outline never takes the pointer: hits test the graphic's rectangle only.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

class Outline : public Component {
 public:
  Color effectColor = Color(0, 0, 0, 0.5f);
  Vector2 effectDistance = {1, -1};
  bool useGraphicAlpha = true;

  // The four offsets of the copies, in draw order.
  std::array<Vector2, 4> Offsets() const;
  // The copies' colour for a graphic whose colour alpha is `graphicAlpha` under CanvasGroups
  // whose alphas multiply to `groupAlpha`.
  Color CopyColor(float graphicAlpha, float groupAlpha) const;
  // The enabled Outline on the graphic's object, or nullptr.
  static Outline* Of(const Graphic& graphic);
};

}  // namespace engine
