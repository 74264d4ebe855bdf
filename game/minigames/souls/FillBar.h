#pragma once
// FillBar: a demon's hunger bar. Full at its start; Fill(value) tweens the fill of iFill to
// `value` over 0.5 s; Complete() hides the background and overlay and shows iComplete.
#include "game/frame/BNBehaviour.h"

namespace engine {
class Image;
}

namespace Brannoc {

class FillBar : public BNBehaviour {
 public:
  static constexpr float FILL_DURATION = 0.5f;

  engine::Ref<engine::Image> iFill;
  engine::Ref<engine::Image> iFillBG;
  engine::Ref<engine::Image> iOverlay;
  engine::Ref<engine::Image> iComplete;

  void Fill(float value);
  void Complete();

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
