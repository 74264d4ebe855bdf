/*
 * Turns buttons and world positions into screen pixels, giving nothing when there is no usable
 * point. IsOnScreen builds on ScreenPoint and so needs a main camera, while TapPoint asks UiQuery.
 */
#include "bots/View.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"

namespace bots::View {

std::optional<engine::Vector2> TapPoint(engine::Button* button) {
  if (!button || !button->IsAlive() || !button->isActiveAndEnabled() || !button->interactable()) return std::nullopt;
  bool ok = false;
  engine::Vector2 p = engine::UiQuery::ScreenCenter(button, &ok);
  if (!ok) return std::nullopt;
  // Only the centre is tested, so a button whose centre is off screen is refused even if its edge
  // still shows.
  if (p.x < 0 || p.y < 0 || p.x > engine::Screen::width() || p.y > engine::Screen::height()) return std::nullopt;
  return p;
}

std::optional<engine::Vector2> ScreenPoint(const engine::Vector3& world) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  engine::Vector3 s = cam->WorldToScreenPoint(world);
  // At zero depth or less the point is not in front of the camera, so x and y are not used.
  if (s.z <= 0) return std::nullopt;
  return engine::Vector2{s.x, s.y};
}

bool IsOnScreen(const engine::GameObject* object) {
  if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
  auto p = ScreenPoint(object->transform()->position());
  return p && p->x >= 0 && p->y >= 0 && p->x <= engine::Screen::width() && p->y <= engine::Screen::height();
}

}  // namespace bots::View
