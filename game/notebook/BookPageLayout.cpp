#include "game/notebook/BookPageLayout.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Brannoc {

float BookPageLayout::LocalStep() const {
  float sy = std::fabs(transform()->lossyScale().y);
  if (!(sy > 1e-9f) || !std::isfinite(sy)) return 0;
  return spacing / sy;
}

void BookPageLayout::Arrange() {
  float step = LocalStep();
  if (step == 0) {
    if (!_warned)
      engine::Log::Warning(engine::Str("BookPageLayout: '", gameObject()->name, "' has no usable vertical scale"));
    _warned = true;
    return;
  }
  int i = 0;
  for (engine::GameObject* child : gameObject()->children()) {
    if (!child->IsAlive() || !child->activeSelf()) continue;
    float y = -topPadding - step * static_cast<float>(i++);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(child->transform()); rt && rt->IsLaidOut()) {
      engine::Vector2 p = rt->anchoredPosition();
      if (p.y != y) rt->set_anchoredPosition({p.x, y});
    } else {
      engine::Vector3 p = child->transform()->localPosition();
      if (p.y != y) child->transform()->set_localPosition({p.x, y, p.z});
    }
  }
  _arranged = gameObject()->childCount();
}

void BookPageLayout::OnLateUpdate() {
  if (gameObject()->childCount() != _arranged) Arrange();
}

}  // namespace Brannoc
