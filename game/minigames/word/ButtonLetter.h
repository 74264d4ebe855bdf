#pragma once
// ButtonLetter: one button of the letter wheel. Every frame its text shows `letter`. The ring
// turns green once the path passes the button; the holder is grey while the wheel is idle and
// white during a drag (both set by the LineParent).
#include <string>

#include "engine/core/Ref.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Brannoc::TvKiller {

class ButtonLetter : public BNBehaviour {
 public:
  std::string letter;
  engine::Ref<engine::Image> ring;
  engine::Ref<engine::Image> holderImg;
  engine::Ref<engine::Text> text;

  // Logs "testing".
  void Testin();

 protected:
  void OnUpdate() override;
};

}  // namespace Brannoc::TvKiller
