/*
 * Adds a visible cap to the switch: its material follows the state, and pressing slides it
 * inwards. The base class's step runs first in both overrides, so a missing cap does not stop the
 * switching.
 */
#include "game/minigames/souls/PressButton.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace Brannoc {

void PressButton::OnCreate() {
  SoulTrigger::OnCreate();
  SetButtonColor(deactivatedMaterial);
}

void PressButton::SetButtonColor(const std::shared_ptr<engine::Material>& material) {
  engine::MeshRenderer* r = topButton ? topButton->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!r) {
    if (!_warnedCap)
      engine::Log::Warning("PressButton " + gameObject()->Path() +
                           (topButton ? ": topButton has no renderer" : ": no topButton") + "; its colour stays");
    _warnedCap = true;
    return;
  }
  if (material) r->set_material(material);  // no material: the cap keeps the one it has
}

void PressButton::Activate() {
  SoulTrigger::Activate();
  SetButtonColor(activatedMaterial);
  // SetButtonColor has already logged the missing cap.
  if (!topButton) return;
  engine::Transform* t = topButton->transform();
  // Only x has a fixed target; y and z are read back so the cap keeps its place on the other axes.
  const engine::Vector3 p = t->localPosition();
  engine::Tweens::LocalMove(t, {PRESSED_X, p.y, p.z}, PRESS_DURATION);
}

}  // namespace Brannoc
