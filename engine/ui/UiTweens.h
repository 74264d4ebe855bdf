#pragma once
// Tweens of user-interface values, built on Tweens::To (engine/tween): the usual tween rules
// apply (start value taken when the tween starts, the end value reached exactly, a zero
// duration completes at once, killed silently with its target; Tweens::Kill(target) stops it).
// The target is the graphic, group or element itself. A null or destroyed target is logged and
// gives an inert handle.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace UiTweens {
// The alpha of an Image, Text or RawImage colour (the rest of the colour is left alone).
Tween Fade(Graphic* g, float alpha, float duration);
// The whole colour, alpha included.
Tween ColorTo(Graphic* g, const Color& color, float duration);
// The fill amount of a filled image (kept within 0..1).
Tween FillAmount(Image* image, float amount, float duration);
Tween FadeGroup(CanvasGroup* group, float alpha, float duration);
Tween AnchorPos(RectTransform* rt, Vector2 anchoredPosition, float duration);
}  // namespace UiTweens

}  // namespace engine
