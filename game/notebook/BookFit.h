#pragma once
// BookFit: keeps the notebook's page in front whole on narrow screens. The notebook hangs in
// front of the player's camera (its parent); on a screen narrower than `_fitAspect` (width /
// height) the page would leave the screen's sides, so the notebook moves away from the camera
// along its authored offset by 1 / ScaleFor(aspect): on screen that is a uniform scaling by
// ScaleFor about the view's centre, text never stretched, while every world-space distance
// inside the notebook (the hand's line steps, the keyboard's character width) stays as
// authored. At `_fitAspect` and wider the notebook keeps its authored place (a larger notebook
// would cover the people whose deaths play above it).
//
// The fit is applied at start and again whenever the screen's size changes.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class BookFit : public BNBehaviour {
 public:
  // The narrowest aspect at which the authored notebook shows its page whole (9:19.5).
  float _fitAspect = 9.0f / 19.5f;

  // The on-screen scale for a screen of `aspect` (width / height): min(1, aspect / fitAspect);
  // 1 for an unusable aspect or fitAspect.
  static float ScaleFor(float aspect, float fitAspect);
  // Places the notebook for the current screen now.
  void Fit();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  engine::Vector3 _authored;
  unsigned _screenVersion = 0;
  bool _fitted = false;
};

}  // namespace Brannoc
