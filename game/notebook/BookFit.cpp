/*
 * Stores the authored offset once at creation and stretches it whenever the screen's version
 * changes.
 */
#include "game/notebook/BookFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace Brannoc {

float BookFit::ScaleFor(float aspect, float fitAspect) {
  if (!(aspect > 0) || !std::isfinite(aspect) || !(fitAspect > 0) || !std::isfinite(fitAspect)) return 1.0f;
  return std::min(1.0f, aspect / fitAspect);
}

void BookFit::OnCreate() {
  BNBehaviour::OnCreate();
  _authored = transform()->localPosition();
}

void BookFit::OnStart() { Fit(); }

void BookFit::Fit() {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  float s = ScaleFor(h > 0 ? w / h : 0.0f, _fitAspect);
  // Computed from the authored offset, so repeated fits never add up: s = 0.8 gives 1.25 times
  // that offset. ScaleFor answers 1 for a zero height, which keeps the division valid.
  transform()->set_localPosition(_authored * (1.0f / s));
  _screenVersion = engine::Screen::version();
  _fitted = true;
}

void BookFit::OnLateUpdate() {
  if (!_fitted || engine::Screen::version() != _screenVersion) Fit();
}

}  // namespace Brannoc
