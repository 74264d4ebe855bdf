#pragma once
// BookWrite: the notebook's input mode by hand-drawn shapes. This game names its targets with
// the keyboard, so the mode stays off: at creation it points its canvas at the main camera,
// gives every shape detector the main camera, switches itself off and hides its canvas.
#include <vector>

#include "game/frame/BNBehaviour.h"

namespace engine {
class Camera;
}

namespace Brannoc {

class BookWrite : public BNBehaviour {
 public:
  // A shape detector of the drawing canvas: only its camera is set here.
  struct DrawDetector {
    engine::Ref<engine::Camera> camera;
  };

  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<engine::GameObject> _defaultCanvas;  // authored, not used
  std::vector<DrawDetector> _drawDetectors;

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc
