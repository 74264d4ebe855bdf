#pragma once
// LineStroke: draws the segment of a LettersLine on its object. Every late update it lays its own
// RectTransform along the segment, in its parent's space: centred between `pos1` and `pos2`,
// turned to point from the first to the second, as long as the distance between them (the
// height, the stroke's thickness, stays as authored). Without both ends, or with the ends
// together, the stroke has no length. A no-op on an object without a LettersLine or a
// RectTransform under a parent (logged once).
#include "engine/core/Component.h"

namespace Brannoc::TvKiller {

class LineStroke : public engine::Component {
 protected:
  void OnLateUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace Brannoc::TvKiller
