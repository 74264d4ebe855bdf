/*
 * Projects each page's corners through the main camera and turns the visible share of its width
 * into an alpha for its content groups. Everything is measured afresh on each pass, so no state is
 * carried between frames.
 */
#include "game/notebook/BookPageFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Brannoc {

float BookPageFocus::VisibleShare(const engine::Camera& cam, const engine::RectTransform& page) {
  float lo = 0, hi = 0;
  bool first = true;
  for (const engine::Vector3& corner : page.GetWorldCorners()) {
    engine::Vector3 p = cam.WorldToScreenPoint(corner);
    // A corner at or behind the camera has no meaningful screen x.
    if (!(p.z > 0)) return 0.0f;
    lo = first ? p.x : std::min(lo, p.x);
    hi = first ? p.x : std::max(hi, p.x);
    first = false;
  }
  float width = hi - lo;
  if (!(width > 0) || !std::isfinite(width)) return 0.0f;
  float screen = static_cast<float>(engine::Screen::width());
  float seen = std::min(hi, screen) - std::max(lo, 0.0f);
  // A page from x = -100 to 900 on a screen 1000 wide has share 0.9, hence alpha 0.05 / 0.13,
  // about 0.38, by default. A page wholly outside gives a negative value, clamped to 0.
  return std::clamp(seen / width, 0.0f, 1.0f);
}

float BookPageFocus::AlphaFor(float share, float hiddenBelow, float shownFrom) {
  if (!std::isfinite(share)) return 0.0f;
  if (share >= shownFrom) return 1.0f;
  // Equal thresholds make a plain step here instead of a division by zero.
  if (share <= hiddenBelow || !(shownFrom > hiddenBelow)) return 0.0f;
  return (share - hiddenBelow) / (shownFrom - hiddenBelow);
}

void BookPageFocus::ApplySide(const engine::Camera& cam, Side& side) {
  engine::RectTransform* page = side.page.get();
  if (!page) return;
  page->EnsureLayout();
  float alpha = AlphaFor(VisibleShare(cam, *page), _hiddenBelow, _shownFrom);
  for (auto& ref : side.content) {
    engine::CanvasGroup* group = ref.get();
    if (!group) continue;
    group->alpha = alpha;
    group->blocksRaycasts = alpha >= 0.5f;
  }
}

void BookPageFocus::Apply() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  ApplySide(*cam, _left);
  ApplySide(*cam, _right);
}

void BookPageFocus::OnStart() { Apply(); }

void BookPageFocus::OnLateUpdate() { Apply(); }

}  // namespace Brannoc
