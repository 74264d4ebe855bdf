/*
 * Builds tweens for UI properties: each function checks its target, then gives Tweens::To a
 * getter, a setter, the end value and the duration. The lambdas capture raw pointers, so they may
 * run only while the target lives. A dead target is logged and yields a default-constructed Tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiTweens {

namespace {
bool usable(const Object* target, const char* what) {
  if (IsAlive(target)) return true;
  Log::Error(Str("UiTweens: ", what, " of a missing or destroyed target; nothing tweens"));
  return false;
}
}  // namespace

Tween Fade(Graphic* g, float alpha, float duration) {
  if (!usable(g, "Fade")) return Tween();
  // Writes the alpha channel alone, whereas ColorTo assigns the whole colour, so running both on
  // one graphic makes them compete for alpha.
  return Tweens::To<float>(
      g, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration);
}

Tween ColorTo(Graphic* g, const Color& color, float duration) {
  if (!usable(g, "ColorTo")) return Tween();
  return Tweens::To<Color>(
      g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, color, duration);
}

Tween FillAmount(Image* image, float amount, float duration) {
  if (!usable(image, "FillAmount")) return Tween();
  return Tweens::To<float>(
      image, [image] { return image->fillAmount(); }, [image](const float& v) { image->set_fillAmount(v); }, amount,
      duration);
}

Tween FadeGroup(CanvasGroup* group, float alpha, float duration) {
  if (!usable(group, "FadeGroup")) return Tween();
  // Values outside 0 to 1 are stored unchanged; UiLayout clamps them while multiplying alphas down
  // the tree. A group at 0.5 over a graphic at 0.8 gives 0.4.
  return Tweens::To<float>(
      group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, alpha, duration);
}

Tween AnchorPos(RectTransform* rt, Vector2 anchoredPosition, float duration) {
  if (!usable(rt, "AnchorPos")) return Tween();
  return Tweens::To<Vector2>(
      rt, [rt] { return rt->anchoredPosition(); }, [rt](const Vector2& v) { rt->set_anchoredPosition(v); },
      anchoredPosition, duration);
}

}  // namespace engine::UiTweens
