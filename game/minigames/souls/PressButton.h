#pragma once
// PressButton: a soul switch shaped as a button. Its cap (`topButton`) shows
// deactivatedMaterial from creation; on activation it shows activatedMaterial and slides to
// local x -0.3 over 0.3 s. Without a cap it logs once and only switches; a material left unset
// leaves the cap's own.
#include <memory>

#include "game/minigames/souls/SoulTrigger.h"

namespace engine {
class Material;
}

namespace Brannoc {

class PressButton : public SoulTrigger {
 public:
  static constexpr float PRESSED_X = -0.3f;
  static constexpr float PRESS_DURATION = 0.3f;

  std::shared_ptr<engine::Material> deactivatedMaterial;
  std::shared_ptr<engine::Material> activatedMaterial;
  engine::Ref<engine::GameObject> topButton;

  void Activate() override;
  void SetButtonColor(const std::shared_ptr<engine::Material>& material);

 protected:
  void OnCreate() override;

 private:
  bool _warnedCap = false;
};

}  // namespace Brannoc
